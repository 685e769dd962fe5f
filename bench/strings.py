# The string building benchmark for Python 3: the same work per iteration as strings.mva.
import sys


def main(n):
    s = ""
    i = 0
    while i < n:
        s = s + "x"
        length = len(s)
        if length == 200:
            s = ""
        i = i + 1


main(int(sys.argv[1]))
