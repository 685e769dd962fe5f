// "STATIC": texts and icons that show, and answer only the messages every window does.
#include "platform/user/controls/control_classes.h"
#include "platform/user/controls/control_common.h"

namespace morven::platform {

int32_t StaticProcedure(const Message& m) {
  int32_t result = 0;
  if (AnswerCommonMessage(m, result)) return result;
  return DefWindowProc(m);
}

}  // namespace morven::platform
