// What the open dialog `OpenDialog1` shows: shared by Open and its extended forms.
#pragma once

#include "app/dialogs/prompts.h"

namespace trelvo2::app {

// Starts in folder, or with name (a full path) when one is given.
FileDialogRequest openDialogRequest(const QString& folder, const QString& name = QString());

}  // namespace trelvo2::app
