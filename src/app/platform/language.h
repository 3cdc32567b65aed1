// The language of the texts that the program does not write itself.
#pragma once

class QCoreApplication;

namespace trelvo2::app {

// The C library's texts (the reasons in error messages) follow the user's locale; Qt's own
// texts in its dialogs ("Look in", "Cancel", "Select Font") are Japanese, as every text the
// program shows around them is: Qt's catalogue, and the program's own for what it lacks.
void installLanguage(QCoreApplication& app);

}  // namespace trelvo2::app
