# The start-up benchmark for Python 3: a program without work.
