/*
 * Defines the data subsystem's shared state and its start values.
 */
#include "data/data_state.h"

namespace morven {

// Mode 2: read and write, sharing bits 0.
uint8_t FileOpenMode = 2;
int32_t PendingIoError = 0;
int32_t PendingListingError = 0;
int32_t CurrentTable = 0;
OdbcState Odbc;

}  // namespace morven
