// The JavaScript API of the web edition, on the module (Module.run, Module.runFolder).
//
//   run(bytes, iniText, options) -> { stdout, stderr, exitStatus, files }
//     bytes    the league file (Uint8Array), as read from the disk
//     iniText  the text of punktomat.ini, or null for a first start
//     options  { name: the file's name (default "liga.csv"), args: options
//                before the file, e.g. ["--wykluczeni", "3"] }
//   stdout and stderr are Uint8Array (the program's bytes, as the desktop
//   writes them); files maps "Tabele/NAME" to the bytes of each table file.
//
//   runFolder(files, args) -> { stdout, stderr, exitStatus, folder }
//     the run in a folder holding `files` ({ "path": Uint8Array }), with the
//     command line's arguments; folder: every file after the run (folders as
//     "path/": null), punktomat.ini and Tabele/ among them.
//
// Each run works in a fresh folder of emscripten's in-memory file system,
// removed afterwards; nothing leaves the page or the Node process.
var punktomatRunCount = 0;

function punktomatRemoveTree(path) {
  var node = FS.lookupPath(path).node;
  if (FS.isDir(node.mode)) {
    FS.readdir(path).forEach(function (name) {
      if (name !== '.' && name !== '..') punktomatRemoveTree(path + '/' + name);
    });
    FS.rmdir(path);
  } else {
    FS.unlink(path);
  }
}

function punktomatSnapshot(root) {
  var out = {};
  (function walk(rel) {
    var here = rel ? root + '/' + rel : root;
    FS.readdir(here).sort().forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = rel ? rel + '/' + name : name;
      var node = FS.lookupPath(root + '/' + path).node;
      if (FS.isDir(node.mode)) {
        out[path + '/'] = null;
        walk(path);
      } else {
        out[path] = FS.readFile(root + '/' + path);
      }
    });
  })('');
  return out;
}

// The embedded folders come writable by all, and the program rightly skips
// presets in such a folder: they are made the installed files' modes once.
var punktomatModesSet = false;
function punktomatSetModes(path) {
  FS.readdir(path).forEach(function (name) {
    if (name === '.' || name === '..' || path + name === '/dev' || path + name === '/proc' || path + name === '/tmp') return;
    var full = path + name;
    if (FS.isDir(FS.lookupPath(full).node.mode)) {
      FS.chmod(full, 493);  // 0755
      punktomatSetModes(full + '/');
    } else {
      FS.chmod(full, 420);  // 0644
    }
  });
}

Module['runFolder'] = function (files, args) {
  if (!punktomatModesSet) {
    punktomatSetModes('/');
    FS.chmod('/', 493);
    punktomatModesSet = true;
  }
  var root = '/praca' + (++punktomatRunCount);
  FS.mkdir(root);
  Object.keys(files).forEach(function (path) {
    var parts = path.split('/');
    for (var i = 1; i < parts.length; i++) {
      var dir = root + '/' + parts.slice(0, i).join('/');
      if (!FS.analyzePath(dir).exists) FS.mkdir(dir);
    }
    FS.writeFile(root + '/' + path, files[path]);
  });
  var encoder = new TextEncoder();
  var strings = ['punktomat'].concat(args).concat([root + '/.wyjscie', root + '/.bledy']);
  var pointers = strings.map(function (s) {
    var bytes = encoder.encode(s);
    var p = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, p);
    HEAPU8[p + bytes.length] = 0;
    return p;
  });
  var argv = _malloc(4 * pointers.length);
  pointers.forEach(function (p, i) { HEAP32[(argv >> 2) + i] = p; });
  var cwd = FS.cwd();
  FS.chdir(root);
  var status;
  try {
    status = _punktomat_web_run(args.length, argv + 4, pointers[pointers.length - 2], pointers[pointers.length - 1]);
  } finally {
    FS.chdir(cwd);
    pointers.forEach(function (p) { _free(p); });
    _free(argv);
  }
  var stdout = FS.readFile(root + '/.wyjscie');
  var stderr = FS.readFile(root + '/.bledy');
  FS.unlink(root + '/.wyjscie');
  FS.unlink(root + '/.bledy');
  var folder = punktomatSnapshot(root);
  punktomatRemoveTree(root);
  return { stdout: stdout, stderr: stderr, exitStatus: status, folder: folder };
};

Module['run'] = function (bytes, iniText, options) {
  options = options || {};
  var name = options.name || 'liga.csv';
  var files = {};
  files[name] = bytes;
  if (iniText !== null && iniText !== undefined) files['punktomat.ini'] = new TextEncoder().encode(iniText);
  var result = Module['runFolder'](files, (options.args || []).concat([name]));
  var tables = {};
  Object.keys(result.folder).forEach(function (path) {
    if (path.indexOf('Tabele/') === 0 && result.folder[path] !== null) tables[path] = result.folder[path];
  });
  return { stdout: result.stdout, stderr: result.stderr, exitStatus: result.exitStatus, files: tables,
           ini: result.folder['punktomat.ini'] || null };
};

// The bundled sample league and its settings (examples/), for the page's "Przykład".
Module['example'] = function () {
  return { name: 'okregowa.csv', bytes: FS.readFile('/przyklad/okregowa.csv'),
           ini: FS.readFile('/przyklad/punktomat.ini', { encoding: 'utf8' }) };
};
