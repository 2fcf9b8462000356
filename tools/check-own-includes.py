#!/usr/bin/env python3
"""Every source file includes the Qt headers of what it uses.

clang's precompiled headers hand every file of a target the common Qt headers
(cmake/QelTargets.cmake), and the unity build hands a file what the files
before it in its batch included: a file that forgets an include still
compiles there, and stops a build with GCC or with -DQEL_UNITY_BUILD=OFF
-DQEL_PRECOMPILED_HEADERS=OFF. Compiling every file alone takes far too
long for each test run; this check reads the includes instead, as the
compiler finds them (a quoted name from the file's folder first, then the
include folders), ignoring #if, and asks of each source and header:

- every Qt class it names (QDir, QFileInfo, ...) is defined by a header it
  includes, itself or through the headers it includes; a class it names
  only as a pointer or reference (QWidget *parent) needs to be declared
  only (class QWidget;), in it or in a header it includes;
- every call it makes of a Qt member that returns by value a class which
  the member's own header only declares (QFileInfo::dir() returns a QDir)
  finds that class defined too, and so does every call of one that returns
  a pointer to such a class which the file follows with -> (QObject::thread());
- every member it reaches through a pointer or reference to a class, Qt's or
  the tree's own (folder->path() of a QDir *folder, or of a QDir *folder()
  that a header of the tree declares), finds that class defined: a header
  that holds the pointer may well only declare the class (class QDir;).
  A name declared with several types is not judged.

    tools/check-own-includes.py [--build <build folder>]   # every file of the tree
    tools/check-own-includes.py [--build <build folder>] [--root <tree>] <file>...

The include folders are those of the build folder's compile_commands.json
and the compiler's own; without a build folder, the top of the tree and
the Qt headers where Debian puts them.
"""
import json
import os
import pathlib
import re
import shlex
import subprocess
import sys

SOURCE_FOLDERS = [
    "platform", "core", "params", "engine", "commandfacets", "pictures", "render", "terrain", "calc", "editor",
    "gisio", "webservices", "windows", "commands", "toolwindows", "mainwindow", "apps", "coordtrans", "tests",
    "fuzz", "bench",
]
# Folders a target adds to the top of the tree for its own files.
TARGET_FOLDERS = ["tests", "fuzz"]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')
PREPROCESSOR = re.compile(r'^\s*#[^\n]*', re.M)
QT_NAME = re.compile(r'\bQ[A-Z]\w*')
DECLARED = re.compile(r'\bclass\s+(Q[A-Z]\w*)\s*[;*&]')
# Members of so many classes that a call of one names no class.
GENERIC_MEMBERS = {"begin", "end", "property", "data", "value", "at", "first", "last", "front", "back", "toArray"}
# A member function of a Qt header returning a Qt class by value, or a pointer to one.
QT_MEMBER = re.compile(r'^\s*(?:inline\s+|static\s+|virtual\s+|Q_\w+\s+)*(Q[A-Z]\w*)\s*(\*?)\s*(\w+)\s*\(', re.M)
# A class (or struct) the file defines, and one it only declares.
DEFINED = re.compile(r'\b(?<!enum )(?:class|struct)\s+(?:\w+_EXPORT\s+)?(?:\w+::)*([A-Za-z_]\w*)\s*(?:final\s*)?(?:\{|:(?!:))')
# The types a name is declared with: through a pointer or a reference, a
# smart pointer, or anything else ("auto x", "int x", "Foo x").
POINTER_DECLARATION = re.compile(r'\b([A-Za-z_]\w*)\s*(?:const\s*)?[*&]+\s*(?:const\s+)?([A-Za-z_]\w*)')
SMART_DECLARATION = re.compile(
    r'\b(?:unique_ptr|shared_ptr|QPointer|QScopedPointer|QSharedPointer)\s*<\s*(?:const\s+)?(?:\w+::)*([A-Za-z_]\w*)'
    r'\s*>\s*&?\s*([A-Za-z_]\w*)')
OTHER_DECLARATION = re.compile(r'\b([A-Za-z_]\w*)(?:\s*<[^<>;{}]*>)?\s+([A-Za-z_]\w*)\s*[;=({,)\[:]')
# A member reached through a name, or through what a call of a name returns.
MEMBER_ACCESS = re.compile(r'(?<![\w:])([A-Za-z_]\w*)\s*(\([^()]*\))?\s*(->|\.(?![.\d]))(?=\s*[A-Za-z_~])')
NOT_TYPES = {"return", "else", "case", "new", "delete", "throw", "co_return", "sizeof", "typename", "class", "struct",
             "goto", "operator", "const", "static", "template", "using", "namespace", "public", "private", "protected"}


class Tree:
    def __init__(self, root, quote_dirs, angle_dirs, beside=()):
        self.root = root
        self.quote_dirs = quote_dirs
        self.angle_dirs = angle_dirs
        self.direct = {}
        self.found = {}
        self.qt_headers = {}
        self.numbers = {}
        self.paths = []
        self.numbered = {}
        self.texts = {}
        self.qt_classes = {}
        for folder in angle_dirs:
            if not folder.name.startswith("Qt") or not folder.is_dir():
                continue
            for header in folder.iterdir():
                name = header.name
                if QT_NAME.fullmatch(name) and header.is_file() and name not in self.qt_classes:
                    defining = self.includes(header)
                    self.qt_classes[name] = defining[0] if defining else header
        self.members = {}
        self.declares = {}
        self.definitions = {}
        self.typings = {}
        self.project_classes = set()
        self.ours = {}
        # The tree's own classes: those its headers define, and the headers
        # beside the files named.
        for folder in [root / name for name in SOURCE_FOLDERS] + list(beside):
            for header in folder.rglob("*.h"):
                self.project_classes |= self.defined(header)

    def is_qt_header(self, path):
        if path not in self.qt_headers:
            self.qt_headers[path] = path.parent.name.startswith("Qt")
        return self.qt_headers[path]

    def in_tree(self, path):
        """Whether the file is ours, not the compiler's, Qt's or another library's."""
        if path not in self.ours:
            self.ours[path] = path.is_relative_to(self.root) or not any(
                path.is_relative_to(folder) for folder in self.angle_dirs if folder != self.root)
        return self.ours[path]

    def defined(self, path):
        """The classes the file defines."""
        if path not in self.definitions:
            self.definitions[path] = set(DEFINED.findall(code_of(self.text(path))))
        return self.definitions[path]

    def typed(self, path):
        """{name: the types the file declares it with}."""
        if path not in self.typings:
            code = code_of(self.text(path))
            found = {}
            for pattern in (POINTER_DECLARATION, SMART_DECLARATION, OTHER_DECLARATION):
                for kind, name in pattern.findall(code):
                    if kind not in NOT_TYPES:
                        found.setdefault(name, set()).add(kind)
            self.typings[path] = found
        return self.typings[path]

    def declared(self, path):
        """The classes the file declares without defining them (class X;)."""
        if path not in self.declares:
            self.declares[path] = set(DECLARED.findall(self.text(path)))
        return self.declares[path]

    def text(self, path):
        if path not in self.texts:
            self.texts[path] = path.read_text(encoding="utf-8", errors="replace")
        return self.texts[path]

    def resolve(self, path, bracket, name, extra):
        # The same include from the same folder finds the same file: a
        # tree-wide run would otherwise ask the file system half a million
        # times.
        key = (path.parent if bracket == '"' else None, tuple(extra), name)
        if key not in self.found:
            places = ([path.parent] if bracket == '"' else []) + extra + self.angle_dirs
            self.found[key] = None
            for place in places:
                candidate = place / name
                if candidate.is_file():
                    self.found[key] = pathlib.Path(os.path.normpath(candidate))
                    break
        return self.found[key]

    def extra_dirs(self, path):
        try:
            first = path.relative_to(self.root).parts[0]
        except ValueError:
            return []
        return [self.root / first] if first in TARGET_FOLDERS else []

    def includes(self, path):
        """The files the file includes, in order, as the compiler finds them."""
        if path not in self.direct:
            extra = self.extra_dirs(path)
            found = []
            for bracket, name in INCLUDE.findall(self.text(path)):
                target = self.resolve(path, bracket, name, extra)
                if target is not None:
                    found.append(target)
            self.direct[path] = found
        return self.direct[path]

    def closure(self, path):
        """The file and every file it includes, directly or not. The walk
        goes over numbers for the files: a path compares and hashes a
        hundred times slower, and a tree-wide run walks a million includes."""
        start = self.number(path)
        seen = {start}
        stack = [start]
        while stack:
            for target in self.numbered_includes(stack.pop()):
                if target not in seen:
                    seen.add(target)
                    stack.append(target)
        return {self.paths[n] for n in seen}

    def number(self, path):
        if path not in self.numbers:
            self.numbers[path] = len(self.paths)
            self.paths.append(path)
        return self.numbers[path]

    def numbered_includes(self, n):
        if n not in self.numbered:
            self.numbered[n] = [self.number(target) for target in self.includes(self.paths[n])]
        return self.numbered[n]

    def incomplete_returns(self, header):
        """The members of a Qt header that return a Qt class the header does
        not define, or a pointer to one: {(member name, pointer): class}."""
        if header not in self.members:
            found = {}
            inside = self.closure(header)
            for returned, pointer, member in QT_MEMBER.findall(COMMENT.sub(" ", self.text(header))):
                defining = self.qt_classes.get(returned)
                if defining is not None and defining not in inside:
                    found.setdefault((member, bool(pointer)), returned)
            self.members[header] = found
        return self.members[header]


def code_of(text):
    """The text without comments, strings and preprocessor lines."""
    return PREPROCESSOR.sub(" ", STRING.sub('""', COMMENT.sub(" ", text)))


def missing(tree, path):
    """What the file uses without a header that defines it."""
    inside = tree.closure(path)
    text = tree.text(path)
    code = code_of(text)
    declared = set(DECLARED.findall(code))
    known = set().union(*(tree.declared(h) for h in inside))
    problems = []
    for name in sorted(set(QT_NAME.findall(code)) - declared):
        defining = tree.qt_classes.get(name)
        if defining is None or defining in inside:
            continue
        uses = re.findall(rf'\b{name}\b(\s*(?:const\s*)?[*&]?)', code)
        if name in known and all(use.strip() for use in uses):
            continue
        problems.append(f"{name} is used, but no header it includes defines it (<{name}>)")
    calls = set(re.findall(r'(?:\.|->)\s*(\w+)\s*\(', code))
    followed = set(re.findall(r'(?:\.|->)\s*(\w+)\s*\([^()]*\)\s*->', code))
    for header in sorted((h for h in inside if tree.is_qt_header(h)), key=lambda h: h.parts):
        for (member, pointer), returned in sorted(tree.incomplete_returns(header).items()):
            if member not in (followed if pointer else calls) or member in GENERIC_MEMBERS:
                continue
            if tree.qt_classes[returned] not in inside and returned not in declared:
                problems.append(f"{member}() of {header.name} returns a {returned}{' *' if pointer else ''}, "
                                f"which no header it includes defines (<{returned}>)")
    problems += reached_incomplete(tree, path, inside, code)
    return problems


def reached_incomplete(tree, path, inside, code):
    """The members the file reaches through a pointer or a reference to a
    class that no header it includes defines."""
    ours = [h for h in inside if tree.in_tree(h)]
    complete = set().union(*(tree.defined(h) for h in ours + [path]))
    accesses = {}
    for name, call, _ in MEMBER_ACCESS.findall(code):
        if name not in NOT_TYPES and name != "this":
            accesses.setdefault(name, call)
    typings = {}
    for h in ours + [path]:
        typed = tree.typed(h)
        for name in accesses.keys() & typed.keys():
            typings.setdefault(name, set()).update(typed[name])
    problems = []
    for name, kinds in sorted(typings.items()):
        call = accesses[name]
        missing_classes = set()
        for kind in kinds:
            if kind in tree.qt_classes:
                if tree.qt_classes[kind] in inside:
                    break
            elif kind in tree.project_classes:
                if kind in complete:
                    break
            else:
                break
            missing_classes.add(kind)
        else:
            kind = sorted(missing_classes)[0]
            through = f"{name}()" if call else name
            where = f"<{kind}>" if kind in tree.qt_classes else "its header"
            problems.append(f"{kind} is reached through {through}, but no header it includes defines it ({where})")
    return problems


def include_dirs(root, build):
    """The folders of quoted and angle-bracket includes besides a file's own."""
    dirs = [root]
    compiler = "c++"
    commands = build / "compile_commands.json" if build else None
    if commands and commands.exists():
        for entry in json.loads(commands.read_text(encoding="utf-8")):
            args = shlex.split(entry["command"])
            compiler = args[0]
            for i, arg in enumerate(args):
                for flag in ("-I", "-isystem"):
                    if arg == flag and i + 1 < len(args):
                        dirs.append(pathlib.Path(args[i + 1]))
                    elif arg.startswith(flag) and len(arg) > len(flag) and flag == "-I":
                        dirs.append(pathlib.Path(arg[2:]))
    else:
        qt = pathlib.Path("/usr/include/x86_64-linux-gnu/qt6")
        dirs += [qt] + sorted(qt.glob("Qt*"))
    try:
        run = subprocess.run([compiler, "-xc++", "-E", "-v", "-"], input="", capture_output=True, text=True)
        listing = run.stderr.split("#include <...> search starts here:")[1].split("End of search list.")[0]
        dirs += [pathlib.Path(line.strip()) for line in listing.splitlines() if line.strip()]
    except (OSError, IndexError):
        dirs += [pathlib.Path("/usr/include")]
    unique = []
    for folder in dirs:
        folder = pathlib.Path(os.path.normpath(folder))
        if folder not in unique and folder.is_dir() and "_autogen" not in str(folder):
            unique.append(folder)
    return unique


def main(argv):
    root = pathlib.Path(__file__).resolve().parent.parent
    build = None
    names = []
    while argv:
        arg = argv.pop(0)
        if arg == "--root":
            root = pathlib.Path(argv.pop(0)).resolve()
        elif arg == "--build":
            build = pathlib.Path(argv.pop(0)).resolve()
        else:
            names.append(pathlib.Path(arg).resolve())
    beside = sorted({path.parent for path in names if not path.is_relative_to(root)})
    tree = Tree(root, [], include_dirs(root, build), beside)
    files = names
    if not files:
        for folder in SOURCE_FOLDERS:
            files += sorted(p for p in (root / folder).rglob("*") if p.suffix in (".cpp", ".h") and p.is_file())
    failed = 0
    for path in files:
        problems = missing(tree, pathlib.Path(os.path.normpath(path)))
        if problems:
            failed += 1
            try:
                shown = path.relative_to(root).as_posix()
            except ValueError:
                shown = str(path)
            print(f"{shown}:")
            for problem in problems:
                print(f"    {problem}")
    print(f"{len(files)} files read, {failed} use what they do not include")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
