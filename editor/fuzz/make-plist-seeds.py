#!/usr/bin/env python3
# Writes the seeds of the recorder error file's and the action list's fuzz targets, in the XML and the
# binary form of property lists: the recorder's error file with the keys its writer gives it
# (recorder/app/src/process/RecorderErrorFile.cpp), and the first two actions of the editor's own
# resources/actions.plist.
import os
import plistlib

here = os.path.dirname(os.path.abspath(__file__))


def write(folder, name, value):
    os.makedirs(os.path.join(here, folder), exist_ok=True)
    with open(os.path.join(here, folder, name + '.plist'), 'wb') as out:
        plistlib.dump(value, out, fmt=plistlib.FMT_XML)
    with open(os.path.join(here, folder, name + '-binary.plist'), 'wb') as out:
        plistlib.dump(value, out, fmt=plistlib.FMT_BINARY)


write('RecorderErrorFileSeeds', 'disk-full', {
    'errorCode': 1,
    'localizedError': 'Veltrano Stopped Recording',
    'localizedRecovery': 'You do not have any remaining disk space.',
})
write('RecorderErrorFileSeeds', 'camera', {
    'errorCode': 1203,
    'localizedError': 'The camera stopped.',
    'localizedRecovery': 'Connect it again.',
    'seconds': 2.5,
})
with open(os.path.join(here, '..', 'resources', 'actions.plist'), 'rb') as source:
    actions = plistlib.load(source)
write('ActionListSeeds', 'actions', {'actions': actions['actions'][:2]})
