/*
 * Defines the eight element pools; each starts empty, with its highest index at -1.
 */
#include "core/variables/element_pools.h"

namespace morven {

ElementPool<int32_t> NamedIntegerPool;
// Long elements are held as int32_t, as integers are.
ElementPool<int32_t> NamedLongPool;
ElementPool<double> NamedFloatPool;
ElementPool<ShortString> NamedStringPool;
ElementPool<int32_t> WholeIntegerArray;
ElementPool<int32_t> WholeLongArray;
ElementPool<double> WholeFloatArray;
ElementPool<ShortString> WholeStringArray;

}  // namespace morven
