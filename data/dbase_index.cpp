/*
 * Builds index keys from expressions, and attaches, creates and updates the NDX indexes of a
 * table. An expression is a '+'-separated list of terms. Each term is a field name, matched
 * ignoring ASCII case, or a double-quoted literal, which only ComputeKey accepts. AttachIndexes
 * and CreateIndex both detach whatever indexes the table holds before filling t.indexes from slot
 * 0. EnterMasterKey updates only t.indexes[0]. Problems are reported through SetDbError.
 */
#include "data/dbase_index.h"

#include <string>

#include "data/dbase_error.h"
#include "data/file_slots.h"
#include "data/io_state.h"
#include "platform/posix/host_files.h"

namespace morven {
namespace {

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Calls each(term) for the terms of an expression.
template <typename Each>
void ForEachTerm(std::string_view expression, Each each) {
  // Empty terms are passed on too: "A++B" yields "A", "" and "B".
  for (;;) {
    size_t plus = expression.find('+');
    each(expression.substr(0, plus));
    if (plus == std::string_view::npos) return;
    expression.remove_prefix(plus + 1);
  }
}

void RefuseTerm(std::string_view expression, std::string_view term) {
  ShortString text(expression);
  text.Append(" (");
  text.Append(term);
  text.Append(")");
  SetDbError(kDbBadExpression, text.View());
}

}  // namespace

int FieldOfTerm(const DbTable& t, std::string_view term) {
  // Only ASCII lowercase letters are raised, so "name" finds the field NAME; after that the names
  // must match exactly.
  ShortString name(TrimSpaces(term));
  for (size_t i = 0; i < name.length; ++i)
    if (name.bytes[i] >= 'a' && name.bytes[i] <= 'z') name.bytes[i] = static_cast<char>(name.bytes[i] - 32);
  for (size_t i = 0; i < t.fields.size(); ++i)
    if (t.fields[i].name.View() == name.View()) return static_cast<int>(i);
  return -1;
}

// The key is the concatenation of each term's contribution: a field gives its raw record bytes at
// the field's offset and length, with no trimming or conversion.
bool ComputeKey(const DbTable& t, std::string_view expression, const uint8_t* record, ShortString& key,
                bool report) {
  key.Clear();
  bool sound = true;
  ForEachTerm(expression, [&](std::string_view term) {
    std::string_view text = term;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // Blank terms add nothing and are not an error.
    if (text.empty()) return;
    if (text.front() == '"') {
      // A literal: its text without the quotes and without trailing blanks.
      text.remove_prefix(1);
      while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
      // Trailing blanks are removed both before and after the closing quote, so "AB  " and "AB"
      // add the same text.
      if (!text.empty() && text.back() == '"') text.remove_suffix(1);
      while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
      key.Append(text);
      return;
    }
    int field = FieldOfTerm(t, term);
    // An unknown field leaves the key built from the other terms and makes the result false; with
    // report false, no error is set.
    if (field < 0) {
      sound = false;
      if (report) RefuseTerm(expression, term);
      return;
    }
    const FieldDescriptor& f = t.fields[static_cast<size_t>(field)];
    key.Append(std::string_view(reinterpret_cast<const char*>(record) + f.offset, f.length));
  });
  return sound;
}

void DetachIndexes(DbTable& t) {
  for (auto& index : t.indexes) {
    if (index != nullptr) index->Close();
    index.reset();
  }
  t.indexes_active = false;
}

bool AttachIndexes(DbTable& t, std::string_view names) {
  DetachIndexes(t);
  bool sound = true;
  size_t count = 0;
  while (!names.empty()) {
    // Names are separated by blanks or commas; a run of separators produces empty names, which are
    // skipped.
    size_t end = names.find_first_of(" ,");
    std::string_view name = names.substr(0, end);
    names.remove_prefix(end == std::string_view::npos ? names.size() : end + 1);
    if (name.empty()) continue;
    std::string file_name = std::string(name.substr(0, 64)) + ".NDX";
    // Names beyond kMaxIndexes are reported and skipped, but the loop keeps going so every later
    // name is also reported.
    if (count == kMaxIndexes) {
      SetDbError(kDbBadIndex, file_name);
      sound = false;
      continue;
    }
    std::string host = platform::HostPath(file_name);
    {
      // Whether the file can be opened at all is checked first, as the open mode allows.
      platform::File probe;
      // The probe is opened with the current open mode and closed at the end of this block, before
      // NdxIndex::Open; if it fails, error 2 is set with the file name.
      if (probe.Open(host, OpenModeAccess(), false, false, FileOpenMode) != 0) {
        SetDbError(2, file_name);
        sound = false;
        continue;
      }
    }
    std::unique_ptr<NdxIndex> index = NdxIndex::Open(file_name, host, OpenModeAccess(), FileOpenMode);
    if (index == nullptr) {
      sound = false;
      continue;
    }
    // count grows only for indexes that opened, so the opened indexes fill slots from 0 with no
    // gaps.
    t.indexes[count++] = std::move(index);
  }
  t.indexes_active = count > 0;
  return sound;
}

bool CreateIndex(DbTable& t, std::string_view expression, std::string_view name) {
  DetachIndexes(t);
  // Every term must name a field; their lengths make the key length, and a single
  // date or numeric field makes a numeric index.
  int32_t key_length = 0;
  int terms = 0;
  char first_type = 'C';
  bool sound = true;
  ForEachTerm(expression, [&](std::string_view term) {
    int field = FieldOfTerm(t, term);
    if (field < 0) {
      sound = false;
      return;
    }
    const FieldDescriptor& f = t.fields[static_cast<size_t>(field)];
    if (terms++ == 0) first_type = f.type;
    key_length += f.length;
  });
  // Unknown fields and empty expressions are reported alike, with the expression as the error
  // text.
  if (!sound || terms == 0) {
    SetDbError(kDbBadExpression, expression);
    return false;
  }
  // Example: a single date field of length 8, or a numeric field of any length, gives an 8-byte
  // numeric key; two fields always give a character key.
  bool numeric = terms == 1 && (first_type == 'D' || first_type == 'N');
  if (numeric) key_length = 8;
  // Keys longer than this leave fewer than two entries per block: no block could split.
  if (key_length > kNdxMaxKeyLength || key_length < 1 || expression.size() > kNdxMaxExpression) {
    SetDbError(kDbBadExpression, expression);
    return false;
  }
  std::string file_name = std::string(name) + ".NDX";
  std::unique_ptr<NdxIndex> index =
      NdxIndex::Create(file_name, platform::HostPath(file_name), expression, numeric, key_length, FileOpenMode);
  // When Create fails, this function returns false without setting an error itself.
  if (index == nullptr) return false;
  std::vector<uint8_t> record;
  // Records are numbered from 1; a failed read stops the build, keeping the entries made so far.
  for (int32_t n = 1; n <= t.record_count; ++n) {
    if (!ReadRecordBytes(t, n, record)) break;
    ShortString key;
    // ComputeKey's result is ignored here, because every term was already checked against the
    // fields above.
    ComputeKey(t, index->expression(), record.data(), key, true);
    index->Enter(key.View(), n, -1, nullptr);
  }
  t.indexes[0] = std::move(index);
  t.indexes_active = true;
  MoveTo(t, MoveTarget::First);
  // The result depends on the error state, so an error set during the build or by MoveTo makes
  // creation fail.
  return !DbErrorSet();
}

// Requires t.indexes[0] to be present, with the new record already in t.buffer.
void EnterMasterKey(DbTable& t, int32_t n, int32_t requested, const uint8_t* old_record) {
  NdxIndex& master = *t.indexes[0];
  ShortString key;
  ComputeKey(t, master.expression(), t.buffer.data(), key, true);
  std::string hint;
  ShortString old_key;
  // The old key is computed with report false, so a term it cannot resolve adds no error; in that
  // case the master gets no hint.
  bool have_hint = old_record != nullptr && ComputeKey(t, master.expression(), old_record, old_key, false);
  if (have_hint) hint = old_key.Str();
  master.Enter(key.View(), n, requested, have_hint ? &hint : nullptr);
}

}  // namespace morven
