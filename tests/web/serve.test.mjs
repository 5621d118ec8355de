// The page's host (serve.mjs): the big files of the built site have precompressed copies, and a browser gets the
// best copy its Accept-Encoding takes, labelled with its Content-Encoding; one that takes none gets the file
// itself. Prints the sizes. Run by scripts/web.sh --test.
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { existsSync, mkdtempSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';
import { acceptedEncodings, serve } from './serve.mjs';

const kSite = process.env.INKFALL_WEB_SITE;

function get(url, acceptEncoding) {
  return new Promise((done, fail) => {
    const headers = acceptEncoding === undefined ? {} : { 'Accept-Encoding': acceptEncoding };
    request(url, { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers,
                                      body: Buffer.concat(chunks) }));
    }).on('error', fail).end();
  });
}

function decode({ headers, body }) {
  if (headers['content-encoding'] === 'br') return brotliDecompressSync(body);
  if (headers['content-encoding'] === 'gzip') return gunzipSync(body);
  return body;
}

test('Accept-Encoding is read as browsers write it', () => {
  const cases = [
    ['gzip, deflate, br', ['gzip', 'deflate', 'br']],
    ['br;q=0, gzip;q=0.8', ['gzip']],
    ['GZIP ; q=1', ['gzip']],
    ['', []],
    [undefined, []],
  ];
  for (const [header, want] of cases) assert.deepEqual([...acceptedEncodings(header)].sort(), want.sort(), header);
});

test('each browser gets the copy it takes, and every copy is the file', async () => {
  const site = mkdtempSync(join(tmpdir(), 'inkfall-serve-'));
  const original = Buffer.from('inkfall '.repeat(5000));
  writeFileSync(join(site, 'game.wasm'), original);
  writeFileSync(join(site, 'game.wasm.gz'), gzipSync(original));
  writeFileSync(join(site, 'game.wasm.br'), brotliCompressSync(original));
  writeFileSync(join(site, 'page.js'), 'plain');
  writeFileSync(join(site, 'page.js.gz'), gzipSync('plain'));
  const { server, url } = await serve(site);
  try {
    const cases = [
      ['game.wasm', 'gzip, deflate, br', 'br'],
      ['game.wasm', 'gzip', 'gzip'],
      ['game.wasm', 'br;q=0, gzip', 'gzip'],
      ['game.wasm', undefined, undefined],
      ['game.wasm', 'identity', undefined],
      ['page.js', 'br, gzip', 'gzip'],  // no brotli copy: the next one taken
    ];
    for (const [name, accept, encoding] of cases) {
      const response = await get(url + name, accept);
      assert.equal(response.status, 200);
      assert.equal(response.headers['content-encoding'], encoding, `${name} for ${accept}`);
      assert.equal(response.headers.vary, 'Accept-Encoding');
      assert.equal(response.headers['content-type'], name.endsWith('.wasm') ? 'application/wasm'
                                                                           : 'text/javascript; charset=utf-8');
      assert.deepEqual(decode(response), name === 'page.js' ? Buffer.from('plain') : original, `${name} for ${accept}`);
    }
    assert.equal((await get(url + 'missing.wasm', 'br')).status, 404);
  } finally {
    server.close();
  }
});

test('the built site ships its big files precompressed, and the host serves them so', async () => {
  assert.ok(kSite, 'INKFALL_WEB_SITE names the built site (scripts/web.sh --test sets it)');
  const { server, url } = await serve(kSite);
  try {
    for (const name of ['inkfall.wasm', 'inkfall.data', 'inkfall.js']) {
      const file = join(kSite, name);
      const sizes = [`${(statSync(file).size / 1e6).toFixed(2)} MB`];
      for (const suffix of ['.gz', '.br']) {
        assert.ok(existsSync(file + suffix), `${name}${suffix} is shipped (scripts/web.sh installs brotli)`);
        sizes.push(`${suffix} ${(statSync(file + suffix).size / 1e6).toFixed(2)} MB`);
      }
      console.log(`${name}: ${sizes.join(', ')}`);
      const response = await get(url + name, 'gzip, deflate, br');
      assert.equal(response.headers['content-encoding'], 'br', name);
      assert.deepEqual(decode(response), readFileSync(file), `${name}.br is this build's ${name}`);
    }
  } finally {
    server.close();
  }
});
