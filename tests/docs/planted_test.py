#!/usr/bin/env python3
"""Plants each fault check_docs.py guards against in a copy of docs/ and
expects it refused with its own line; the copy as it is must pass.

Usage: planted_test.py ROOT
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_docs  # noqa: E402

MAP = 'architecture.md'
FILLER = ' '.join(['word'] * 20)
DELETE = object()

# (name, file, text replaced, its replacement, fragment of the expected fault)
# A replacement of None appends the text to the file; DELETE removes the file.
PLANTS = [
    ('a path of "Where is" that is not in the tree', MAP,
     '`src/rt/io/Md5.h`', '`src/rt/io/Digest.h`', '`src/rt/io/Digest.h` is not in the tree'),
    ('the start locks placed where nothing of the tree puts them', MAP,
     'keeps the start locks `launcher.start` and `launcher.play` in the server\'s data folder',
     'keeps the start locks in `$XDG_RUNTIME_DIR`', '`$XDG_RUNTIME_DIR` is named nowhere in the tree'),
    ('a function of "Where is" the tree does not have', MAP,
     '`rt::writeDurably`', '`rt::writeSafely`', '`rt::writeSafely` is named nowhere'),
    ('a file name of "Where is" the tree never writes', MAP,
     '`launcher.play`', '`launcher.run`', '`launcher.run` is named nowhere'),
    ('a make target the Makefile does not have', MAP,
     '`make clang-passes`', '`make clang-seed`', '`make clang-seed` is named nowhere'),
    ('a path of a decision that is not in the tree', 'decisions/storage.md',
     '`tests/db/paid_kill_test.cpp`', '`tests/db/paid_kills_test.cpp`',
     'decisions/storage.md: `tests/db/paid_kills_test.cpp` is not in the tree'),
    ('an index line pointing at no heading', MAP,
     '(decisions/storage.md#damaged-records)', '(decisions/storage.md#damaged-rows)',
     'the link (decisions/storage.md#damaged-rows) names no heading of decisions/storage.md'),
    ('an index line pointing at no file', MAP,
     '(decisions/mends.md#how-mends-are-kept)', '(decisions/mend.md#how-mends-are-kept)',
     'the link (decisions/mend.md#how-mends-are-kept) names no file'),
    ('a decision without its line in the index', 'decisions/tests.md',
     '\n## A decision nobody indexed\n\nIts text.\n', None,
     'decisions/tests.md: the section "A decision nobody indexed" has no line in the map\'s Decisions index'),
    ('a link between decision files to no heading', 'decisions/tests.md',
     '(runtime.md#network)', '(runtime.md#networking)',
     'decisions/tests.md: the link (runtime.md#networking) names no heading of decisions/runtime.md'),
    ('a map of 450 lines', MAP, '\n'.join(['x'] * 200) + '\n', None, 'lines, the map must stay under 450'),
    ('a map of 10,000 words', MAP, '\n' + '\n'.join([FILLER] * 300) + '\n', None,
     'words, the map must stay under 10000'),
    ('prose left unwrapped in the map', MAP, '\n' + '\n'.join([FILLER + ' ' + FILLER] * 11) + '\n', None,
     'lines over 120 characters'),
    ('a line over 400 characters in a decision file', 'decisions/build.md', '\n' + 'y' * 401 + '\n', None,
     'decisions/build.md:'),
    ('a heading a code comment names, renamed', 'decisions/storage.md',
     '## Journal and exit\n', '## The journal and the exit\n',
     'the tree points at docs/decisions/storage.md, "Journal and exit", which has no such heading'),
    ('a heading a README links to, renamed', 'decisions/runtime.md',
     '## Drawing only what changed\n', '## Drawing what changed\n',
     'the tree points at docs/decisions/runtime.md#drawing-only-what-changed, which has no such heading'),
    ('a decision file the tree names, gone', 'decisions/launcher.md', None, DELETE,
     'the tree points at docs/decisions/launcher.md, which is not there'),
]


def plant(docs, name, path, old, new):
    p = os.path.join(docs, path)
    if new is DELETE:
        os.remove(p)
        return
    with open(p, encoding='utf-8') as f:
        text = f.read()
    if new is None:
        text += old
    else:
        if text.count(old) < 1:
            raise AssertionError('%s: the text to replace is not in %s: %r' % (name, path, old))
        text = text.replace(old, new)
    with open(p, 'w', encoding='utf-8') as f:
        f.write(text)


def main(argv):
    root = os.path.abspath(argv[1])
    failed = 0
    work = tempfile.mkdtemp(prefix='tw-docs-')
    try:
        clean = os.path.join(work, 'clean')
        shutil.copytree(os.path.join(root, 'docs'), clean)
        faults = check_docs.check(root, clean)
        if faults:
            print('FAIL the unplanted copy: %s' % faults)
            failed += 1
        for i, (name, path, old, new, expected) in enumerate(PLANTS):
            docs = os.path.join(work, 'plant%d' % i)
            shutil.copytree(os.path.join(root, 'docs'), docs)
            plant(docs, name, path, old, new)
            faults = check_docs.check(root, docs)
            if any(expected in f for f in faults):
                print('ok   %s' % name)
            else:
                print('FAIL %s: expected "%s", got %s' % (name, expected, faults))
                failed += 1
    finally:
        shutil.rmtree(work)
    print('%d of %d plants refused' % (len(PLANTS) - min(failed, len(PLANTS)), len(PLANTS)))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
