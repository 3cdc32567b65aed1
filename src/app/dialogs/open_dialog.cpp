// What the open dialog `OpenDialog1` shows.
#include "app/dialogs/open_dialog.h"

namespace trelvo2::app {

// The five file types appear in this order, so "テキスト(txt)" is chosen first and "すべて" matches every
// name; "txt" is the suffix the open dialog tries for a name typed without one.
FileDialogRequest openDialogRequest(const QString& folder, const QString& name) {
  return {QString(),
          folder,
          name,
          {{QStringLiteral("テキスト(txt)"), QStringLiteral("*.txt")},
           {QStringLiteral("ドキュメント"),
            QStringLiteral("*.txt *.doc *.me *.htm *.html *.tex *.sty")},
           {QStringLiteral("HTML"), QStringLiteral("*.htm *.html")},
           {QStringLiteral("TeX"), QStringLiteral("*.tex *.sty")},
           {QStringLiteral("すべて"), QStringLiteral("*")}},
          QStringLiteral("txt")};
}

}  // namespace trelvo2::app
