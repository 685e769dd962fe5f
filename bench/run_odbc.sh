#!/usr/bin/env bash
# The ODBC benchmark: a query returning N rows (default 100000) of a SQLite table,
# written to SQL.DAT by morvrun (output mode 2) through unixODBC and the SQLite ODBC
# driver, against unixODBC's own isql through the same driver and SQLite's shell
# exporting CSV. Prints rows per second (best of three runs) and the ratios to morvrun.
# usage: bench/run_odbc.sh [N]      (MORVEN_BUILD: the build directory, default build)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
morven_bench_setup sqlite3

n=${1:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=$(pwd)
db=$work/bench.db
sqlite3 "$db" "CREATE TABLE bench(nummer INTEGER, name VARCHAR(20), ort VARCHAR(10), preis DOUBLE, seit DATE);
  BEGIN;
  WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < $n)
  INSERT INTO bench SELECT i, 'Kunde ' || i, 'Bonn', i * 0.25, '2024-02-29' FROM c;
  COMMIT;"

# The drivers from the benchmark's own odbcinst.ini, not the machine's.
driver=$(ls /usr/lib/*/odbc/libsqlite3odbc.so | head -n 1)
printf '[SQLite3]\nDriver=%s\n' "$driver" > "$work/odbcinst.ini"
: > "$work/odbc.ini"
export ODBCSYSINI=$work ODBCINSTINI=odbcinst.ini ODBCINI=$work/odbc.ini

sed -e "s|DATABASE|$db|" bench/odbc_query.mva > "$work/query.mva"
"$build/morven" asm "$work/query.mva" "$work/query.mvc"

cd "$work"
/usr/bin/python3 "$here/bench/compare.py" "$n" \
  "morvrun=env MORVEN_HEADLESS=1 $here/$build/morvrun $work/query.mvc" \
  "isql=bash $here/bench/odbc_peer.sh isql $db" \
  "sqlite3=bash $here/bench/odbc_peer.sh sqlite3 $db"
# Every program wrote all rows.
wc -l SQL.DAT isql.out sqlite3.csv | sed 's/^/lines: /'
