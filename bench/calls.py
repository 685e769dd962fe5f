# The procedure call benchmark for Python 3: the same work per iteration as calls.mva.
import sys


def work(a, b, c):
    return None


def main(n):
    s = "Kunde"
    f = 2.5
    i = 0
    while i < n:
        work(i, s, f)
        i = i + 1


main(int(sys.argv[1]))
