#!/usr/bin/env bash
# The ODBC benchmark's peers, run in the scratch directory: unixODBC's isql through
# the same SQLite driver (batch mode, ";" between fields, the rows to a file), and
# SQLite's own shell writing the same rows as CSV. usage: odbc_peer.sh isql|sqlite3 DB
set -euo pipefail
query="SELECT nummer, name, ort, preis, seit FROM bench"
case $1 in
  isql) echo "$query" | isql -b -d';' -k "Driver=SQLite3;Database=$2" > isql.out ;;
  sqlite3) sqlite3 -csv "$2" "$query" > sqlite3.csv ;;
esac
