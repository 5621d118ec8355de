// Put before a program that node runs. Node's fetch takes no file paths, so hiding it makes the runtime read the
// .wasm from disk; and the program sees node's environment (the tests' INKFALL_CONTENT and the like).
var fetch;
Module['preRun'] = (Module['preRun'] || []).concat(function () { Object.assign(ENV, process.env); });
