// Text fields that hold Shift_JIS. A field keeps the bytes it was given (by the program, or by
// the user's pick from a combo box's list) and gives them back as far as the user left the text
// unedited, since several Shift_JIS codes show as one Unicode character. A field takes texts as
// long as the document; Qt's default limit would cut longer ones.
#pragma once

#include <QByteArray>

class QComboBox;
class QLineEdit;

namespace trelvo2::app {

// A one-line field for a Shift_JIS text as long as a document.
void makeSjisEdit(QLineEdit* edit);
void setSjisText(QLineEdit* edit, const QByteArray& bytes);
QByteArray sjisText(const QLineEdit* edit);

// An editable combo box whose list is a history of Shift_JIS texts. It completes nothing: its
// field holds exactly what was typed or picked.
void makeSjisHistoryBox(QComboBox* box);
void addSjisItem(QComboBox* box, const QByteArray& bytes);
QByteArray sjisItem(const QComboBox* box, int index);
void setSjisEditText(QComboBox* box, const QByteArray& bytes);
QByteArray sjisEditText(const QComboBox* box);

}  // namespace trelvo2::app
