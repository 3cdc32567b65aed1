// Where the manual that ships with the program is found.
#pragma once

#include <QString>

namespace trelvo2::app {

// The path of a page of the manual: beside the program, in the documentation folder of an
// installed program, or in the source tree for a build run in place.
QString manualPage(const QString& page);

}  // namespace trelvo2::app
