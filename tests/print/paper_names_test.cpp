/*
 * Checks paperName, which turns a Windows paper code into its display name, and paperDescription,
 * which puts that name before the page's width and height in millimetres derived from the printer
 * values. Both are table-driven, with gtest naming each case after its name field.
 */
#include "print/paper_names.h"

#include <gtest/gtest.h>

#include <string>

namespace trelvo2::print {
namespace {

struct NameCase {
  const char* name;
  int code;
  const char* paper;
};

class PaperNames : public testing::TestWithParam<NameCase> {};

TEST_P(PaperNames, ByWindowsCode) {
  EXPECT_EQ(paperName(GetParam().code), GetParam().paper);
}

// Names come back exactly as listed, doubled blanks included; codes 0, 42 and -1 give an empty
// name, while 118 still has one.
INSTANTIATE_TEST_SUITE_P(
    Codes, PaperNames,
    testing::Values(NameCase{"Letter", 1, "ﾚﾀｰ"}, NameCase{"Executive", 7, "ｴｸﾞｾﾞｸﾃｨﾌﾞ"},
                    NameCase{"A4", 9, "A4"}, NameCase{"TenByFourteen", 16, "10x14 ｲﾝﾁ"},
                    NameCase{"EnvelopeC5", 28, "Envelope C5 162 x 229 mm"},
                    NameCase{"EnvelopeC3TwoBlanks", 29, "Envelope C3  324 x 458 mm"},
                    NameCase{"EnvelopeC6TwoBlanks", 31, "Envelope C6  114 x 162 mm"},
                    NameCase{"EnvelopeC65", 32, "Envelope C65 114 x 229 mm"},
                    NameCase{"EnvelopeB6TwoBlanks", 35, "Envelope B6  176 x 125 mm"},
                    NameCase{"LastNumbered", 41, "German Legal Fanfold 8 1/2 x 13 in"},
                    NameCase{"FanfoldLegalGerman", 118, "dmPaper_Fanfold_Lgl_German"},
                    NameCase{"Zero", 0, ""}, NameCase{"AfterLastNumbered", 42, ""},
                    NameCase{"Negative", -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct DescriptionCase {
  const char* name;
  // Nine values in the order PrinterValues declares; in these cases the ninth is the paper code,
  // and setting it to 0 leaves the description starting with a blank.
  PrinterValues printer;
  int screenDpi;
  const char* description;
};

class PaperDescriptions : public testing::TestWithParam<DescriptionCase> {};

TEST_P(PaperDescriptions, NameAndSizeInMillimetres) {
  EXPECT_EQ(paperDescription(GetParam().printer, GetParam().screenDpi), GetParam().description);
}

// Worked A4 numbers: 4960 pixels at 600 per inch are 4960 / 600 × 25.4 ≈ 209.97 mm and 7016 give ≈
// 297.0 mm, shown as 210x297; at the screen's 96, 794 and 1123 pixels give ≈ 210.1 and ≈ 297.1.
INSTANTIATE_TEST_SUITE_P(
    Papers, PaperDescriptions,
    testing::Values(
        DescriptionCase{
            "A4At600", {600, 600, 100, 100, 4960, 7016, 4760, 6816, 9}, 96, "A4 210x297"},
        DescriptionCase{
            "UnknownCode", {600, 600, 100, 100, 4960, 7016, 4760, 6816, 0}, 96, " 210x297"},
        DescriptionCase{
            "NoHorizontalResolution", {0, 600, 0, 0, 4960, 7016, 0, 0, 9}, 96, "A4 210x297"},
        // Both replaced by the screen's 96: 794 x 1123 pixels are A4 there.
        DescriptionCase{
            "NoVerticalResolution", {600, 0, 0, 0, 794, 1123, 0, 0, 9}, 96, "A4 210x297"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trelvo2::print
