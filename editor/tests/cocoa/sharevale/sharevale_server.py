#!/usr/bin/env python3
"""A loopback HTTPS server of the sharing service, speaking the protocol of
editor/src/SharevaleCommunicator/PROTOCOL.md, for the sharing client's tests.

    sharevale_server.py CONFIG.json

The configuration names the certificate and key, the folder where the server writes what it got
(calls.jsonl: one line per call; files/: the bytes of each uploaded file; port: the port it listens
on, written once it listens) and the behaviour the test wants:

  apiKey, secretKey      the keys every call must be signed with
  alive                  the alive call's answer ("alive" unless given)
  users                  {email: {"password": ..., "userName": ...}}
  groups                 [{"id": ..., "title": ..., "owner": userName}]
  errors                 {call name: {"code": n, "msg": text}}: that call answers this error
  noAnswer               [call names]: these calls answer a body that is not the protocol's
  noUrl, noEmbed         the media set has no address / no embed code
  cutAt                  a fraction: the first transfer that passes it is cut off (once)
  failOnce503            the first chunk of the movie is answered 503 (once)
  stallUploads           uploads are held (the server answers no chunk) until the file "release"
                         appears in the store folder
"""
import hashlib
import hmac
import http.server
import json
import os
import socketserver
import ssl
import sys
import threading
import urllib.parse
import uuid

CONFIG = {}
STORE = ''
LOCK = threading.Lock()
SESSIONS = {}   # upload session id -> {"name", "size", "data": bytearray, "role"}
TOKENS = set()
STATE = {'cut': False, 'failed503': False, 'mediaSets': {}}


def log_call(name, params):
    with LOCK, open(os.path.join(STORE, 'calls.jsonl'), 'a') as out:
        out.write(json.dumps({'call': name, 'params': params}) + '\n')


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'

    def log_message(self, *args):
        pass

    def answer(self, status, values=None, headers=None, raw=None):
        body = raw if raw is not None else json.dumps(values if values is not None else {}).encode()
        self.send_response(status)
        self.send_header('Content-Type', 'application/json')
        self.send_header('Content-Length', str(len(body)))
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def error(self, code, msg, status=400):
        self.answer(status, {'error': {'code': code, 'msg': msg}})

    def do_POST(self):
        length = int(self.headers.get('Content-Length', '0'))
        body = self.rfile.read(length)
        name = urllib.parse.unquote(self.path.rsplit('/', 1)[-1])
        params = {k: v[0] for k, v in urllib.parse.parse_qs(body.decode(), keep_blank_values=True).items()}
        logged = {k: ('<hidden>' if k == 'password' else v) for k, v in params.items()}
        log_call(name, logged)
        signature = hmac.new(CONFIG['secretKey'].encode(), name.encode() + b'\n' + body, hashlib.sha256).hexdigest()
        if self.headers.get('X-Sharevale-Key') != CONFIG['apiKey'] or \
                not hmac.compare_digest(self.headers.get('X-Sharevale-Signature', ''), signature):
            return self.error(13, 'the request is not signed with the keys')
        if name in CONFIG.get('noAnswer', []):
            return self.answer(200, raw=b'<html>not the protocol</html>')
        if name in CONFIG.get('errors', {}):
            err = CONFIG['errors'][name]
            return self.error(err['code'], err.get('msg', ''))
        if name != 'Sharevale.Info.Alive' and name != 'Sharevale.Auth.Authenticate' and \
                self.headers.get('X-Sharevale-Session') not in TOKENS:
            return self.error(10, 'not signed in')
        handler = CALLS.get(name)
        if not handler:
            return self.error(99, 'no such call: ' + name, 404)
        handler(self, params)

    def do_PUT(self):
        session = self.path.rsplit('/', 1)[-1]
        length = int(self.headers.get('Content-Length', '0'))
        entry = SESSIONS.get(session)
        if entry is None or self.headers.get('X-Sharevale-Session') not in TOKENS:
            self.rfile.read(length)
            return self.error(10, 'no such upload session', 404)
        content_range = self.headers.get('Content-Range', '')
        unit, _, spec = content_range.partition(' ')
        first_last, _, size = spec.partition('/')
        if first_last == '*':
            return self.held(entry)
        first, _, last = first_last.partition('-')
        first, last = int(first), int(last)
        while CONFIG.get('stallUploads') and not os.path.exists(os.path.join(STORE, 'release')):
            threading.Event().wait(0.05)
        if entry['role'] == 'movie' and CONFIG.get('failOnce503') and not STATE['failed503']:
            STATE['failed503'] = True
            self.rfile.read(length)
            return self.error(503, 'busy', 503)
        cut_at = CONFIG.get('cutAt')
        if cut_at and not STATE['cut'] and entry['role'] == 'movie' and last + 1 >= cut_at * entry['size']:
            STATE['cut'] = True
            keep = max(0, int(cut_at * entry['size']) - first)
            data = self.rfile.read(min(keep, length))
            if first == len(entry['data']):
                entry['data'] += data
            self.close_connection = True
            self.connection.shutdown(2)
            return
        data = self.rfile.read(length)
        if first != len(entry['data']):
            return self.error(400, 'the chunk does not follow what is held', 400)
        entry['data'] += data
        self.held(entry)

    def held(self, entry):
        if len(entry['data']) >= entry['size']:
            path = os.path.join(STORE, 'files', entry['name'])
            with open(path, 'wb') as out:
                out.write(entry['data'])
            return self.answer(200, {})
        headers = {'Range': 'bytes=0-%d' % (len(entry['data']) - 1)} if entry['data'] else {}
        self.answer(308, {}, headers)


def alive(h, p):
    h.answer(200, {'aliveResponse': CONFIG.get('alive', 'alive')})


def authenticate(h, p):
    user = CONFIG.get('users', {}).get(p.get('email'))
    if not user or user['password'] != p.get('password'):
        return h.error(12, 'The email or password is not correct')
    token = uuid.uuid4().hex
    TOKENS.add(token)
    h.answer(200, {'session': token})


def user_info(h, p):
    user = CONFIG.get('users', {}).get(p.get('email'))
    if not user:
        return h.error(14, 'no such user')
    h.answer(200, {'userName': user['userName']})


def find_group(h, p):
    for group in CONFIG.setdefault('groups', []):
        if group['owner'] == p.get('userName') and group['title'] == p.get('title'):
            return h.answer(200, {'mediaGroup': {'id': group['id'], 'title': group['title']}})
    h.error(404, 'no such media group')


def create_group(h, p):
    group = {'id': 'group-' + uuid.uuid4().hex[:8], 'title': p['title'], 'owner': 'x'}
    CONFIG.setdefault('groups', []).append(group)
    h.answer(200, {'mediaGroup': {'id': group['id'], 'title': group['title']}})


def ok(h, p):
    h.answer(200, {})


def create_session(h, p):
    sid = uuid.uuid4().hex
    SESSIONS[sid] = {'name': os.path.basename(p['name']), 'size': int(p['size']), 'data': bytearray(),
                     'role': p.get('role', 'movie')}
    host, port = h.server.server_address[:2]
    h.answer(200, {'session': 'https://127.0.0.1:%d/upload/%s' % (port, sid)})


def finish(h, p):
    media_set = 'set-' + uuid.uuid4().hex[:8]
    STATE['mediaSets'][media_set] = p
    h.answer(200, {'mediaSetId': media_set})


def get_url(h, p):
    if CONFIG.get('noUrl') or p.get('mediaSet') not in STATE['mediaSets']:
        return h.error(60, 'no address for the media set')
    h.answer(200, {'url': 'https://www.sharevale.com/watch/' + p['mediaSet']})


def get_embed(h, p):
    if CONFIG.get('noEmbed') or p.get('mediaSet') not in STATE['mediaSets']:
        return h.error(61, 'no embed code for the media set')
    h.answer(200, {'embedCode': '<iframe src="https://www.sharevale.com/embed/%s"></iframe>' % p['mediaSet']})


CALLS = {
    'Sharevale.Info.Alive': alive,
    'Sharevale.Auth.Authenticate': authenticate,
    'Sharevale.User.GetInfo': user_info,
    'Sharevale.MediaGroup.FindByUser': find_group,
    'Sharevale.MediaGroup.Create': create_group,
    'Sharevale.MediaGroup.SetAccess': ok,
    'Sharevale.MediaGroup.SetTemplate': ok,
    'Sharevale.Upload.CreateSession': create_session,
    'Sharevale.Upload.Finish': finish,
    'Sharevale.MediaSet.GetUrl': get_url,
    'Sharevale.MediaSet.GetEmbedCode': get_embed,
}


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    global CONFIG, STORE
    with open(sys.argv[1]) as config:
        CONFIG = json.load(config)
    STORE = CONFIG['store']
    os.makedirs(os.path.join(STORE, 'files'), exist_ok=True)
    server = Server(('127.0.0.1', 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(CONFIG['cert'], CONFIG['key'])
    server.socket = context.wrap_socket(server.socket, server_side=True)
    port_file = os.path.join(STORE, 'port')
    with open(port_file + '.part', 'w') as out:
        out.write(str(server.server_address[1]))
    os.rename(port_file + '.part', port_file)
    server.serve_forever()


if __name__ == '__main__':
    main()
