// The one place where a recorded engine failure reaches the program: kept apart from
// the error state so that the engine's readers build without the interpreter.
#include "core/errors/run_error.h"
#include "data/dbase/format/dbase_error.h"

namespace morven {

void WarnDbError() {
  if (!DbErrorSet()) return;
  const DbErrorState error = DbError;
  RunWarning(error.number, error.detail.View());
}

}  // namespace morven
