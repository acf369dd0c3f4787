#!/usr/bin/env python3
"""Keeps the map of the system honest (docs/architecture.md and the decision
files under docs/decisions/):

- the map stays short: under 450 lines and 10,000 words, and no line of any
  of these files is longer than 400 characters (prose is wrapped at 120;
  only a few table rows are longer);
- every path of the tree written in backticks in the map or a decision file
  exists (placeholders such as <area> match any name), and in the map's
  "Where is" every name of code, file or command it gives (`rt::writeDurably`,
  `launcher.start`, `make run`) is found in the tree;
- every link between these files names an existing file and heading, and
  the map's index has a line for every section of every decision file.

Usage: check_docs.py ROOT [DOCS]   (DOCS defaults to ROOT/docs)
Prints one line per fault and exits 1 when there is any.
"""
import glob
import os
import re
import sys

MAX_LINES = 450
MAX_WORDS = 10000
MAX_LINE = 400
MAX_LONG_LINES = 10  # lines of the map over WRAP characters (table rows)
WRAP = 120

# Text files of the tree in which a name of the "Where is" must be found.
CODE_DIRS = ('src', 'app', 'scripts', 'server', 'packaging', 'cmake', 'tests', 'tools', 'fuzz', 'bench')
CODE_FILES = ('Makefile', 'CMakeLists.txt')
CODE_SUFFIXES = ('.h', '.hpp', '.cpp', '.inc', '.py', '.sh', '.cmake', '.txt', '.conf', '.json', '.in', '.xml')

_corpus = {}


def corpus(root):
    """The text of the tree's code, read once per process."""
    if root not in _corpus:
        parts = []
        for d in CODE_DIRS:
            for dirpath, dirnames, filenames in os.walk(os.path.join(root, d)):
                # Not the pictures, the fuzz inputs, nor this check with its plants.
                if os.path.relpath(dirpath, root) == os.path.join('tests', 'docs'):
                    dirnames[:] = []
                    continue
                dirnames[:] = [n for n in dirnames if n not in ('golden', 'inputs', '__pycache__')]
                for n in filenames:
                    if n.endswith(CODE_SUFFIXES) or n in CODE_FILES:
                        with open(os.path.join(dirpath, n), encoding='utf-8', errors='replace') as f:
                            parts.append(f.read())
        for n in CODE_FILES:
            p = os.path.join(root, n)
            if os.path.exists(p):
                with open(p, encoding='utf-8', errors='replace') as f:
                    parts.append(f.read())
        text = '\n'.join(parts)
        readmes = []
        for n in ('README.md', os.path.join('bench', 'README.md'), os.path.join('server', 'README.md')):
            p = os.path.join(root, n)
            if os.path.exists(p):
                with open(p, encoding='utf-8') as f:
                    readmes.append(f.read())
        # Comment leaders of wrapped lines taken out, for pointers that wrap.
        flat = re.sub(r'\n[ \t]*(?:#|//|\*|-)?[ \t]*', ' ', text + '\n' + '\n'.join(readmes))
        _corpus[root] = (text, set(re.findall(r'\w+', text)), set(re.findall(r'[\w.-]+', text)), flat)
    return _corpus[root]


def slug(heading):
    """The anchor a heading gets on the usual Markdown hosts."""
    text = heading.replace('`', '').strip().lower()
    text = re.sub(r'[^\w\- ]', '', text)
    return text.replace(' ', '-')


def headings(text):
    out = {}
    fence = False
    for line in text.split('\n'):
        if line.startswith('```'):
            fence = not fence
        m = None if fence else re.match(r'^(#{1,6}) +(.*?) *#*$', line)
        if m:
            s = slug(m.group(2))
            n, base = 1, s
            while s in out:
                s = '%s-%d' % (base, n)
                n += 1
            out[s] = (len(m.group(1)), m.group(2))
    return out


def joined(text):
    """Wrapped lines joined, so spans and links that cross a line break are whole."""
    return re.sub(r'\n[ \t]*(?=\S)', ' ', text)


def code_spans(text):
    return re.findall(r'`([^`\n]+)`', joined(text))


def section(text, title):
    m = re.search(r'^## +' + re.escape(title) + r' *\n(.*?)(?=^## |\Z)', text, re.M | re.S)
    return m.group(1) if m else None


def tree_roots(root):
    return {n for n in os.listdir(root) if not n.startswith(('.', 'build', 'screenshots'))}


def tree_path(span, roots):
    """The span as a path of the tree, or None when it names something else."""
    if ' ' in span or span.startswith(('/', '$', '~', '-', '.')):
        return None
    first = span.split('/')[0]
    if first not in roots:
        return None
    if first == span and not os.path.splitext(span)[1] and span not in ('Makefile',):
        return None  # a bare word such as `tests` or `server` in prose
    return span


def path_exists(root, path):
    pattern = re.sub(r'<[^<>]*>', '*', path).rstrip('/')
    pattern = re.sub(r'\{([^{}]*)\}', '*', pattern)
    # A module is named without its suffix (`src/App` for App.h and App.cpp).
    return bool(glob.glob(os.path.join(root, pattern)) or glob.glob(os.path.join(root, pattern + '.*')))


def name_of(span):
    """The name a "Where is" span gives, to be found in the tree, or None."""
    m = re.match(r'^make ([\w-]+)$', span)
    if m:
        return ('target', m.group(1))
    m = re.match(r'^\$\{?([A-Za-z_]\w*)', span)
    if m:
        return ('word', m.group(1))  # an environment variable the tree reads
    if span.startswith(('/', '~')) or re.search(r'[*{}\s/]', span):
        return None
    if '<' in span:
        # A name with a placeholder (`bk-download-<n>.tmp`): its fixed pieces.
        pieces = [p for p in re.split(r'<[^<>]*>', span) if len(p) >= 3]
        return ('pieces', pieces) if pieces else None
    span = re.sub(r'\(\)$', '', span)
    if '::' in span:
        return ('word', span.split('::')[-1])
    if re.match(r'^-*[\w.-]+$', span) and re.search(r'[._A-Z-]', span[1:]):
        return ('text', span)
    return None


def check(root, docs):
    faults = []
    map_path = os.path.join(docs, 'architecture.md')
    dec_dir = os.path.join(docs, 'decisions')
    files = [map_path] + sorted(glob.glob(os.path.join(dec_dir, '*.md')))
    texts = {}
    for p in files:
        if not os.path.exists(p):
            faults.append('%s: missing' % os.path.relpath(p, docs))
            continue
        with open(p, encoding='utf-8') as f:
            texts[p] = f.read()
    if map_path not in texts:
        return faults
    rel = {p: os.path.relpath(p, docs) for p in texts}

    # Lengths.
    text = texts[map_path]
    lines = text.split('\n')
    if lines and lines[-1] == '':
        lines.pop()
    if len(lines) >= MAX_LINES:
        faults.append('architecture.md: %d lines, the map must stay under %d' % (len(lines), MAX_LINES))
    words = len(text.split())
    if words >= MAX_WORDS:
        faults.append('architecture.md: %d words, the map must stay under %d' % (words, MAX_WORDS))
    long_lines = [i + 1 for i, l in enumerate(lines) if len(l) > WRAP]
    if len(long_lines) > MAX_LONG_LINES:
        faults.append('architecture.md: %d lines over %d characters (at most %d; wrap the prose): lines %s'
                      % (len(long_lines), WRAP, MAX_LONG_LINES, ', '.join(map(str, long_lines))))
    for p, t in texts.items():
        for i, l in enumerate(t.split('\n')):
            if len(l) > MAX_LINE:
                faults.append('%s:%d: a line of %d characters (at most %d)' % (rel[p], i + 1, len(l), MAX_LINE))

    # Paths of the tree.
    roots = tree_roots(root)
    for p, t in texts.items():
        for span in code_spans(t):
            path = tree_path(span, roots)
            if path and not path_exists(root, path):
                faults.append('%s: `%s` is not in the tree' % (rel[p], span))

    # Names in "Where is".
    where = section(text, 'Where is')
    if where is None:
        faults.append('architecture.md: no "## Where is" section')
    else:
        code, code_words, code_names, _ = corpus(root)
        make = open(os.path.join(root, 'Makefile'), encoding='utf-8').read()
        for span in code_spans(where):
            name = name_of(span)
            if name is None:
                continue
            kind, value = name
            if kind == 'target':
                found = re.search(r'^' + re.escape(value) + r':', make, re.M)
            elif kind == 'pieces':
                found = all(piece in code for piece in value)
            elif kind == 'word':
                found = value in code_words
            else:
                found = value in code_names or value in code
            if not found:
                faults.append('architecture.md, Where is: `%s` is named nowhere in the tree' % span)

    # Links between the files, and the index.
    anchors = {p: headings(t) for p, t in texts.items()}
    pointed = set()
    for p, t in texts.items():
        for target in re.findall(r'\]\(([^)\s]+)\)', joined(t)):
            if re.match(r'^[a-z]+:', target):
                continue
            file_part, _, anchor = target.partition('#')
            dest = os.path.normpath(os.path.join(os.path.dirname(p), file_part)) if file_part else p
            if not file_part.endswith('.md') and file_part:
                if not os.path.exists(dest):
                    faults.append('%s: the link (%s) names no file' % (rel[p], target))
                continue
            if dest not in texts:
                faults.append('%s: the link (%s) names no file of the map or the decisions' % (rel[p], target))
                continue
            if anchor:
                if anchor not in anchors[dest]:
                    faults.append('%s: the link (%s) names no heading of %s' % (rel[p], target, rel[dest]))
    index = section(text, 'Decisions')
    if index is None:
        faults.append('architecture.md: no "## Decisions" index')
        index = ''
    for target in re.findall(r'\]\((decisions/[^)\s#]+)#([^)\s]+)\)', joined(index)):
        pointed.add((os.path.normpath(os.path.join(docs, target[0])), target[1]))
    for p in texts:
        if p == map_path:
            continue
        first = [h for h in anchors[p].values() if h[0] == 1]
        if not first:
            faults.append('%s: no "# Area" heading' % rel[p])
        for a, (level, title) in anchors[p].items():
            if level == 2 and (p, a) not in pointed:
                faults.append('%s: the section "%s" has no line in the map\'s Decisions index '
                              '(add "- [%s](%s#%s)")' % (rel[p], title, title, rel[p], a))

    # Pointers of the tree's comments and READMEs at these files and their headings
    # (`docs/decisions/storage.md, "Journal and exit"`).
    flat = corpus(root)[3]
    by_name = {os.path.relpath(p, docs).replace(os.sep, '/'): p for p in texts}
    seen = set()
    for m in re.finditer(r'docs/((?:decisions/)?[\w-]+\.md)(?:#([\w-]+))?`?(?:,? "([^"]{1,80})")?', flat):
        name, anchor, title = m.groups()
        if (name, anchor, title) in seen:
            continue
        seen.add((name, anchor, title))
        if name not in by_name:
            faults.append('the tree points at docs/%s, which is not there' % name)
        elif title and not any(h[1] == title for h in anchors[by_name[name]].values()):
            faults.append('the tree points at docs/%s, "%s", which has no such heading' % (name, title))
        elif anchor and anchor not in anchors[by_name[name]]:
            faults.append('the tree points at docs/%s#%s, which has no such heading' % (name, anchor))
    return faults


def main(argv):
    if len(argv) not in (2, 3):
        sys.stderr.write('usage: check_docs.py ROOT [DOCS]\n')
        return 2
    root = os.path.abspath(argv[1])
    docs = os.path.abspath(argv[2]) if len(argv) == 3 else os.path.join(root, 'docs')
    faults = check(root, docs)
    for f in faults:
        print(f)
    if faults:
        print('%d faults in the map of the system (%s)' % (len(faults), docs))
        return 1
    print('the map and its decisions hold: every path, name, link and limit checked')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
