/*
 * Checks that cp932::intake turns UTF-16 text into CP932 bytes and counts the characters it had to
 * replace with "?". The Foreign form makes CR, LF and U+2029 into CR LF. It also replaces control
 * pictures, the private-use code point of the StandIn row and lone surrogates. The View form turns
 * control pictures back into the control bytes they show. The last test sends raw bytes through
 * cp932::toView and back under View.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/cp932.h"

namespace trelvo2 {
namespace {

using cp932::IntakeForm;

// One row of the parameterised suite: the input units, the form, the expected bytes and
// replacement count; name becomes the test's suffix.
struct IntakeCase {
  const char* name;
  IntakeForm form;
  std::u16string units;
  std::string bytes;
  std::size_t replaced;
};

class Intake : public testing::TestWithParam<IntakeCase> {};

TEST_P(Intake, BytesAndCountOfReplacedCharacters) {
  const cp932::Intake in = cp932::intake(GetParam().units, GetParam().form);
  EXPECT_EQ(in.bytes, GetParam().bytes);
  EXPECT_EQ(in.replaced, GetParam().replaced);
}

INSTANTIATE_TEST_SUITE_P(
    Cp932, Intake,
    testing::Values(
        IntakeCase{"ForeignBreaks", IntakeForm::Foreign, u"a\r\nb\rc\nd\u2029e",
                   "a\r\nb\r\nc\r\nd\r\ne", 0},
        IntakeCase{"ForeignTabAndKana", IntakeForm::Foreign, u"\tｱ表", "\t\xb1\x95\x5c", 0},
        IntakeCase{"ForeignUnholdable", IntakeForm::Foreign, u"é😀表한", "??\x95\x5c?", 3},
        IntakeCase{"ForeignControlPicturesAreNoControlBytes", IntakeForm::Foreign,
                   u"\u240d\u2400\u2421", "???", 3},
        IntakeCase{"ForeignStandInIsNoRawByte", IntakeForm::Foreign, u"\uE758", "?", 1},
        IntakeCase{"ForeignUserDefinedArea", IntakeForm::Foreign, u"\uE000", "\xF0\x40", 0},
        IntakeCase{"ForeignLoneSurrogate", IntakeForm::Foreign, u"a\xD800", "a?", 1},
        IntakeCase{"ViewControlPictures", IntakeForm::View, u"\u240d\u2400\u2421",
                   std::string("\r\0\x7f", 3), 0},
        IntakeCase{"ViewBreaks", IntakeForm::View, u"a\nb\u2029", "a\r\nb\r\n", 0},
        IntakeCase{"ViewUnholdable", IntakeForm::View, u"a한😀", "a??", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Bytes no CP932 character covers must come back unchanged after toView and a View intake, with
// nothing counted as replaced.
TEST(IntakeView, StandInsAreTheBytesTheyShow) {
  const std::string bytes("\x80\xa0\xfd\x81", 4);  // unmapped bytes and a lone lead byte
  const cp932::Intake in = cp932::intake(cp932::toView(bytes), IntakeForm::View);
  EXPECT_EQ(in.bytes, bytes);
  EXPECT_EQ(in.replaced, 0u);
}

}  // namespace
}  // namespace trelvo2
