// The database set-up dialog (DatabaseSetupForm, class number 8): its five buttons create
// the equipment settings table and the saved-jobs table, and add one of the three master
// equipment settings, the system's defaults, which the user can then edit in the
// equipment settings dialog.
#pragma once

#include "platform/value/variant.h"

namespace hxk::settings {

// Each adds its master row once: when the name is stored already the user is told and
// nothing is written. The three statements run in one transaction.
void addMasterPost5Axis();
void addMasterPostMultiTasking();
void addMasterPostLatheNoY();

// The dialog's events; each receives the dialog.
void databaseSetupFormInitialize(Object* form);
void databaseSetupFormTerminate(Object* form);
void createSettingsTableClick(Object* form);
void createDataTableClick(Object* form);
void addMasterPost5AxisClick(Object* form);
void addMasterPostMultiTaskingClick(Object* form);
void addMasterPostLatheNoYClick(Object* form);

}  // namespace hxk::settings
