# The counter benchmark for Python 3: the same work per iteration as counter.mva.
# usage: python3 counter.py N [START]
import sys


def main(n, b):
    i = b
    n = n + b
    while i < n:
        i = i + 1


main(int(sys.argv[1]), int(sys.argv[2]) if len(sys.argv) > 2 else 0)
