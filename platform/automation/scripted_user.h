#pragma once
// The input script (MORVEN_INPUT) as the user driver, in front of the user who acts
// where the script has nothing to say.
#include "platform/user/input/user_driver.h"

namespace morven::platform {

// The scripted user, standing in front of `behind` (which must outlive it).
const UserDriver& ScriptedUser(const UserDriver& behind);

}  // namespace morven::platform
