/*
 * Serves Japanese texts for a fixed set of Qt source strings by a linear search over a built-in
 * table. translate matches context, source text and disambiguation, and it ignores the plural
 * count. A pair it does not know yields a null string.
 */
#include "app/platform/missing_qt_texts.h"

#include <cstring>

namespace trelvo2::app {
namespace {

// One catalogue line. A null disambiguation matches a call that passes none or an empty one.
struct Entry {
  const char* context;
  const char* source;
  const char* disambiguation;  // nullptr: none
  const char* japanese;
};

// Each source must equal Qt's English text exactly, punctuation included, or its entry never
// matches.
constexpr Entry kEntries[] = {
    {"QPrintSettingsOutput", "Pages", nullptr, "ページ指定"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated "
     "by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     nullptr,
     "ページまたは範囲をカンマで区切って指定します。範囲は 2 つの数をハイフンでつなぎます。"
     "例: 3,5-7,9 は 3、5、6、7、9 ページを印刷します。"},
    {"QPrintSettingsOutput", "Double Sided Printing", nullptr, "両面印刷"},
    {"QPrintSettingsOutput", "Off", nullptr, "しない"},
    {"QPrintSettingsOutput", "Long side binding", nullptr, "長辺とじ"},
    {"QPrintSettingsOutput", "Short side binding", nullptr, "短辺とじ"},
    {"QPrintPropertiesWidget", "Advanced", nullptr, "詳細設定"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.", nullptr,
     "一部のオプションが競合しています。修正してください。"},
    {"QAbstractFileIconProvider", "Drive", nullptr, "ドライブ"},
    {"QAbstractFileIconProvider", "Folder", "All other platforms", "フォルダー"},
};

// Null and "" count as equal to each other; otherwise both strings must be present and match byte
// for byte.
bool same(const char* a, const char* b) {
  return (a == nullptr || *a == '\0') ? (b == nullptr || *b == '\0')
                                      : (b != nullptr && std::strcmp(a, b) == 0);
}

}  // namespace

QString MissingQtTexts::translate(const char* context, const char* sourceText,
                                  const char* disambiguation, int) const {
  for (const Entry& entry : kEntries) {
    if (same(entry.context, context) && same(entry.source, sourceText) &&
        same(entry.disambiguation, disambiguation)) {
      return QString::fromUtf8(entry.japanese);
    }
  }
  // A null result leaves the text to the other installed translators or to Qt's English source.
  return QString();
}

}  // namespace trelvo2::app
