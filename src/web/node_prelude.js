// Emscripten 3.1.6 writes a Node loader that expects CommonJS's require and
// __dirname; an ES module has neither, so they are made here.
import { createRequire } from 'module';
import { dirname } from 'path';
import { fileURLToPath } from 'url';
const require = createRequire(import.meta.url);
const __dirname = dirname(fileURLToPath(import.meta.url));
