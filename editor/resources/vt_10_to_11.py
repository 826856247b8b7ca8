#!/usr/bin/env python3
"""The editor's project converter. `--test <to-version> <package>` answers by exit status whether the
package needs converting: 3 for a project of the current document version (2.0), 1 for any other,
which this converter cannot read, and 3 for a package whose document or its version cannot be found
(there is nothing to convert: reading it says what is wrong). `<package> <new package>` would write
a converted copy and print its path; no older document version is convertible here, so it explains
that and fails."""
import os
import re
import sys

CURRENT = '2.0'


def document_version(package):
    try:
        with open(os.path.join(package, 'project.xml'), 'rb') as f:
            head = f.read(1 << 16).decode('utf-8', 'replace')
    except OSError:
        return None
    match = re.search(r'<Project\b[^>]*\bversion="([^"]*)"', head)
    return match.group(1) if match else None


def main(argv):
    if len(argv) == 4 and argv[1] == '--test':
        version = document_version(argv[3])
        return 3 if version is None or version == CURRENT else 1
    if len(argv) == 3:
        sys.stderr.write('no converter for the document version of %s\n' % argv[1])
        return 2
    sys.stderr.write('usage: vt_10_to_11.py --test <version> <package> | <package> <new package>\n')
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
