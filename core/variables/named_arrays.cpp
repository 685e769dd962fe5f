// Named arrays: a table of up to 499 records whose elements lie in the named pools,
// element (i, j, k) at base + i + (b1 + 1) * j + (b1 + 1) * (b2 + 1) * k.
#include <cstdint>
#include <string>
#include <vector>

#include "core/errors/run_error.h"
#include "core/program/interpreter_caches.h"
#include "core/program/program_state.h"
#include "core/values/argument_items.h"
#include "core/values/argument_reader.h"
#include "core/values/registers.h"
#include "core/values/text_ops.h"
#include "core/variables/arrays.h"
#include "core/variables/element_pools.h"

namespace morven {
namespace {

constexpr int32_t kMaxNamedArrays = 499;

struct NamedArray {
  char type = 0;
  ShortString name;
  int32_t bounds[3] = {0, 0, 0};
  int32_t count = 0;
  int32_t base = 0;
};

std::vector<NamedArray> g_arrays;  // in order of declaration

// Reads up to three numbers from `text` (dimension or index text) as RestOfLine,
// restoring RestOfLine and ArgSeparator afterwards.
void ReadThreeNumbers(std::string_view text, int32_t values[3]) {
  std::string_view kept_rest = RestOfLine;
  char kept_separator = ArgSeparator;
  char buffer[kShortStringMax + 1];
  size_t n = text.size() < kShortStringMax ? text.size() : kShortStringMax;
  text.copy(buffer, n);
  buffer[n] = ',';
  RestOfLine = std::string_view(buffer, n + 1);
  values[0] = values[1] = values[2] = 0;
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && RestOfLine.empty()) break;
    ReadArgument(',', kKindAny);
    values[i] = LongValue;
  }
  if (!RestOfLine.empty()) RunError(254, "");
  RestOfLine = kept_rest;
  ArgSeparator = kept_separator;
}

struct ElementAddress {
  ShortString name;
  int32_t index[3];
};

// Splits "NAME[i,j,k]" and evaluates the indexes.
ElementAddress ParseElement(std::string_view text) {
  ElementAddress a;
  size_t open = text.find('[');
  if (open == std::string_view::npos) RunError(122, text);
  a.name.Assign(TrimBlanks(text.substr(0, open)));
  std::string_view inside = text.substr(open + 1);
  if (!inside.empty() && inside.back() == ']') inside.remove_suffix(1);
  if (inside.size() > 32) inside = inside.substr(0, 32);
  const ShortString indexes(TrimBlanks(inside));
  ReadThreeNumbers(indexes.View(), a.index);
  return a;
}

bool InBounds(const NamedArray& array, const int32_t index[3]) {
  for (int d = 0; d < 3; ++d)
    if (index[d] < 0 || index[d] > array.bounds[d]) return false;
  return true;
}

int32_t PoolIndex(const NamedArray& array, const int32_t index[3]) {
  int32_t b1 = array.bounds[0] + 1;
  int32_t b2 = array.bounds[1] + 1;
  return array.base + index[0] + b1 * index[1] + b1 * b2 * index[2];
}

ElementRef RefOf(const NamedArray& array, int32_t pool_index) {
  ElementRef ref;
  ref.type = array.type;
  switch (array.type) {
    case '%': ref.integer = &NamedIntegerPool.At(pool_index); break;
    case '&': ref.integer = &NamedLongPool.At(pool_index); break;
    case '!': ref.floating = &NamedFloatPool.At(pool_index); break;
    default: ref.string = &NamedStringPool.At(pool_index); break;
  }
  return ref;
}

// Fills the registers from an element, as reading it does.
void LoadElementAt(const NamedArray& array, int32_t pool_index) {
  switch (array.type) {
    case '%': LoadInteger(NamedIntegerPool.At(pool_index), kTypeInteger); break;
    case '&': LoadInteger(NamedLongPool.At(pool_index), kTypeLong); break;
    case '!': LoadFloat(NamedFloatPool.At(pool_index)); break;
    default: LoadString(NamedStringPool.At(pool_index)); break;
  }
}

void LoadElement(const NamedArray& array, const int32_t index[3]) { LoadElementAt(array, PoolIndex(array, index)); }

// Reserves `count` elements in the pool of `type`; false when they do not fit.
bool Reserve(char type, int32_t count, int32_t& base) {
  switch (type) {
    case '%': return NamedIntegerPool.Reserve(count, base);
    case '&': return NamedLongPool.Reserve(count, base);
    case '!': return NamedFloatPool.Reserve(count, base);
    default: return NamedStringPool.Reserve(count, base);
  }
}

// ---- Planned elements ---------------------------------------------------------------

struct ElementPlan {
  ShortString name;
  int count = 0;              // indexes given (1 to 3)
  ShortString index_text[3];  // upper-cased
  PlainItem index[3];
  VariableGuard guard[3];
  // The arrays of the plan's name, oldest first, as they were when g_arrays had
  // `arrays_seen` entries (arrays are only ever added: the same count, the same list).
  size_t arrays_seen = SIZE_MAX;
  std::vector<int32_t> matching;
  const NamedArray* newest = nullptr;  // the last of them, or nullptr
  // The common shape, a single index that is an integer or long variable: its table.
  VariableTable<int32_t>* whole_variable = nullptr;
};

std::vector<ElementPlan> g_plans;
const bool g_plans_registered = OnProgramLoaded([] { g_plans.clear(); });

// The plan's indexes now; false when a variable is missing.
bool PlannedIndexes(ElementPlan& plan, int32_t index[3]) {
  index[0] = index[1] = index[2] = 0;
  if (plan.whole_variable != nullptr)
    if (const int32_t* v = plan.whole_variable->Remembered(plan.guard[0])) {
      index[0] = *v;
      return true;
    }
  for (int i = 0; i < plan.count; ++i)
    if (!PlainLongValue(plan.index[i], plan.index_text[i].View(), plan.guard[i], index[i])) return false;
  return true;
}

[[gnu::noinline]] void FindMatchingArrays(ElementPlan& plan) {
  plan.matching.clear();
  for (size_t i = 0; i < g_arrays.size(); ++i)
    if (g_arrays[i].name.View() == plan.name.View()) plan.matching.push_back(static_cast<int32_t>(i));
  plan.arrays_seen = g_arrays.size();
  // The table does not move until an array is declared, which the count shows.
  plan.newest = plan.matching.empty() ? nullptr : &g_arrays[static_cast<size_t>(plan.matching.back())];
}

// Reading a single integer index variable leaves its value in the registers.
void LoadWholeIndex(const ElementPlan& plan, int32_t index) {
  LoadInteger(index, plan.whole_variable == &IntVars ? kTypeInteger : kTypeLong);
}

// The newest array of the plan's name, or nullptr; plan.matching lists them all.
const NamedArray* NewestMatching(ElementPlan& plan) {
  if (plan.arrays_seen != g_arrays.size()) FindMatchingArrays(plan);
  return plan.newest;
}

// The common shape at once: one array of the name, its single index an integer
// variable that its guard still finds and that lies within the bounds. The element's
// pool index and the index, or false for the general path (which decides the rest).
[[gnu::always_inline]] inline bool CommonShapeElement(ElementPlan& plan, int32_t& pool_index, int32_t& index) {
  if (plan.whole_variable == nullptr || plan.arrays_seen != g_arrays.size() || plan.matching.size() != 1) return false;
  const int32_t* v = plan.whole_variable->Remembered(plan.guard[0]);
  const NamedArray& array = *plan.newest;
  // The other two indexes are 0, within bounds unless the array has none.
  if (v == nullptr || *v < 0 || *v > array.bounds[0] || array.bounds[1] < 0 || array.bounds[2] < 0) return false;
  index = *v;
  pool_index = array.base + index;
  return true;
}

}  // namespace

int32_t PlanElement(std::string_view text) {
  if (!CachesEnabled || g_plans.size() >= CacheBound()) return -1;
  // The same cuts as ParseElement and ReadThreeNumbers make.
  size_t open = text.find('[');
  if (open == std::string_view::npos) return -1;
  ElementPlan plan;
  plan.name.Assign(TrimBlanks(text.substr(0, open)));
  std::string_view inside = text.substr(open + 1);
  if (!inside.empty() && inside.back() == ']') inside.remove_suffix(1);
  if (inside.size() > 32) inside = inside.substr(0, 32);
  ShortString rest_text(TrimBlanks(inside));
  rest_text.Append(',');
  std::string_view rest = rest_text.View();
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && rest.empty()) break;
    if (rest.empty() || rest.front() == '@') return -1;
    Split split = SplitOf(rest, ',');
    plan.index_text[i].Assign(rest.substr(0, split.item));
    UpperText(plan.index_text[i]);
    plan.index[i] = ClassifyPlainItem(plan.index_text[i].View());
    if (plan.index[i].kind == PlainItem::kNone) return -1;
    if (split.rest == Split::kClear) rest = {};
    else if (split.rest == Split::kRemove) rest.remove_prefix(split.remove < rest.size() ? split.remove : rest.size());
    plan.count = i + 1;
  }
  if (!rest.empty()) return -1;
  const PlainItem& first = plan.index[0];
  if (plan.count == 1 && first.kind == PlainItem::kVariable && (first.suffix == '%' || first.suffix == '&'))
    plan.whole_variable = first.suffix == '%' ? &IntVars : &LongVars;
  g_plans.push_back(plan);
  return static_cast<int32_t>(g_plans.size()) - 1;
}

bool ReadPlannedElement(int32_t number) {
  ElementPlan& plan = g_plans[static_cast<size_t>(number)];
  int32_t pool_index = 0;
  int32_t index[3] = {0, 0, 0};
  if (CommonShapeElement(plan, pool_index, index[0])) {
    LoadElementAt(*plan.newest, pool_index);
    return true;
  }
  if (!PlannedIndexes(plan, index)) return false;
  const NamedArray* newest = NewestMatching(plan);
  if (newest == nullptr) return false;
  // Every array of the name must hold the indexes, as reading the text checks them.
  if (plan.matching.size() == 1) {
    if (!InBounds(*newest, index)) return false;
  } else {
    for (int32_t i : plan.matching)
      if (!InBounds(g_arrays[static_cast<size_t>(i)], index)) return false;
  }
  LoadElement(*newest, index);
  return true;
}

bool FindPlannedElement(int32_t number, ElementRef& element) {
  ElementPlan& plan = g_plans[static_cast<size_t>(number)];
  int32_t pool_index = 0;
  int32_t index[3] = {0, 0, 0};
  if (CommonShapeElement(plan, pool_index, index[0])) {
    element = RefOf(*plan.newest, pool_index);
    LoadWholeIndex(plan, index[0]);
    return true;
  }
  if (!PlannedIndexes(plan, index)) return false;
  const NamedArray* newest = NewestMatching(plan);
  if (newest == nullptr || !InBounds(*newest, index)) return false;
  element = RefOf(*newest, PoolIndex(*newest, index));
  // Reading the indexes leaves the registers as the last one filled them, and the
  // value read next may keep some of them (a string literal keeps the numbers).
  if (plan.whole_variable != nullptr) {
    LoadWholeIndex(plan, index[0]);
    return true;
  }
  const int last = plan.count - 1;
  LoadPlainItem(plan.index[last], plan.index_text[last].View(), plan.guard[last]);
  return true;
}

void DeclareNamedArray(std::string_view name, std::string_view dimensions) {
  if (static_cast<int32_t>(g_arrays.size()) >= kMaxNamedArrays) RunError(253, "");
  NamedArray array;
  array.type = name.back();
  array.name.Assign(name);
  const ShortString dims(dimensions);
  ReadThreeNumbers(dims.View(), array.bounds);
  // A negative bound leaves the array without elements: every index is out of bounds.
  int64_t count = 1;
  for (int32_t b : array.bounds) count = b < 0 ? 0 : count * (static_cast<int64_t>(b) + 1);
  if (count > kPoolCapacity || !Reserve(array.type, static_cast<int32_t>(count), array.base)) {
    ShortString detail;
    if (array.type == '$') detail.Append(' ');
    detail.Append(RestOfLine);
    RunError(232, detail.View());
  }
  array.count = static_cast<int32_t>(count);
  g_arrays.push_back(array);
}

bool NamedArrayBounds(std::string_view name, int32_t bounds[3]) {
  for (auto it = g_arrays.rbegin(); it != g_arrays.rend(); ++it) {
    if (it->name.View() != name) continue;
    for (int i = 0; i < 3; ++i) bounds[i] = it->bounds[i];
    return true;
  }
  return false;
}

bool ReadArrayElement(std::string_view text) {
  const ShortString copy(text);
  ElementAddress a = ParseElement(copy.View());
  const NamedArray* newest = nullptr;
  for (const NamedArray& array : g_arrays) {
    if (array.name.View() != a.name.View()) continue;
    if (!InBounds(array, a.index)) RunError(233, "");
    newest = &array;
  }
  if (newest == nullptr) {
    StringValue = a.name;
    return false;
  }
  LoadElement(*newest, a.index);
  return true;
}

bool FindElementForAssignment(std::string_view text, ElementRef& element) {
  const ShortString copy(text);
  ElementAddress a = ParseElement(copy.View());
  for (auto it = g_arrays.rbegin(); it != g_arrays.rend(); ++it) {
    if (it->name.View() != a.name.View()) continue;
    if (!InBounds(*it, a.index)) RunError(233, "");
    element = RefOf(*it, PoolIndex(*it, a.index));
    return true;
  }
  return false;
}

}  // namespace morven
