#!/usr/bin/env python3
"""Prints the size in bytes of a file, or of every file inside a folder at any depth (each counted
once), as the project converter checks the free space for a converted copy."""
import os
import sys


def size_of(path):
    if os.path.isfile(path):
        return os.path.getsize(path)
    total = 0
    seen = set()
    for folder, _, files in os.walk(path):
        for name in files:
            info = os.lstat(os.path.join(folder, name))
            if (info.st_dev, info.st_ino) not in seen:
                seen.add((info.st_dev, info.st_ino))
                total += info.st_size
    return total


if __name__ == '__main__':
    if len(sys.argv) != 2 or not os.path.exists(sys.argv[1]):
        sys.stderr.write('usage: filesize.py <path>\n')
        sys.exit(1)
    print(size_of(sys.argv[1]))
