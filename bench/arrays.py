# The array benchmark for Python 3: the same work per iteration as arrays.mva.
import sys


def main(n):
    a = [0] * 1000
    i = 0
    while i < n:
        k = i % 1000
        a[k] = i
        v = a[k]
        i = i + 1


main(int(sys.argv[1]))
