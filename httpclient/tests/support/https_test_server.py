#!/usr/bin/env python3
"""A loopback HTTPS server for the sharing clients' tests.

It serves on 127.0.0.1 with the certificate it is given, prints "PORT <n>" once it listens, and
keeps everything a test looks at in its state folder:

  requests/NNNN.meta   "<METHOD> <target>" then one "Name: value" line per header
  requests/NNNN.body   the body (for upload chunks only their length, in the meta as X-Test-Body-Length)
  uploads/<id>.bin     what an upload session holds
  faults.json          read before every request: a list of faults (see Fault below)
  <hold>               made by the test: releases the requests a fault with "hold" keeps waiting
  <hold>.left          made here when a held request's client went away before the release
  settings.json        read before every request: values a road's handlers use

The resumable upload sessions of httpclient/PROTOCOL.md are built in; a road adds its own routes with
--handlers <module.py>, whose register(server) calls server.add_route(method, regex, function).
"""
import argparse
import http.server
import importlib.util
import json
import os
import re
import select
import socket
import ssl
import sys
import threading
import urllib.parse
import uuid

BLOCK = 1 << 20


class Exchange:
    """What a route's function gets: the request, and the server."""

    def __init__(self, server, method, path, query, headers, body, match):
        self.server = server
        self.method = method
        self.path = path
        self.query = query
        self.headers = headers
        self.body = body
        self.match = match

    def header(self, name, default=''):
        return self.headers.get(name, default)


class Session:
    def __init__(self, sid, total, content_type, on_complete):
        self.sid = sid
        self.total = total
        self.content_type = content_type
        self.on_complete = on_complete
        self.held = 0
        self.final = None


class TestServer(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, state):
        super().__init__(('127.0.0.1', 0), Handler)
        self.state = state
        self.lock = threading.Lock()
        self.counter = 0
        self.routes = []
        self.sessions = {}
        self.faults_text = None
        self.faults = []
        self.fault_uses = []
        os.makedirs(os.path.join(state, 'requests'), exist_ok=True)
        os.makedirs(os.path.join(state, 'uploads'), exist_ok=True)
        self.add_route('POST', r'/upload-sessions', start_generic_session)
        for method in ('GET', 'POST', 'PUT', 'DELETE'):
            self.add_route(method, r'/echo', echo)

    @property
    def base_url(self):
        return 'https://127.0.0.1:%d' % self.server_address[1]

    def add_route(self, method, pattern, function):
        self.routes.append((method, re.compile(pattern), function))

    def settings(self):
        try:
            with open(os.path.join(self.state, 'settings.json'), encoding='utf-8') as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}

    def create_upload_session(self, total, content_type, on_complete):
        """A new session for `total` bytes; on_complete(server, session) gives the final
        (status, headers, body) once every byte arrived."""
        with self.lock:
            sid = uuid.uuid4().hex
            self.sessions[sid] = Session(sid, total, content_type, on_complete)
            open(self.upload_path(sid), 'wb').close()
        return self.base_url + '/upload-sessions/' + sid

    def upload_path(self, sid):
        return os.path.join(self.state, 'uploads', sid + '.bin')

    def next_number(self):
        with self.lock:
            self.counter += 1
            return self.counter

    def load_faults(self):
        name = os.path.join(self.state, 'faults.json')
        try:
            with open(name, encoding='utf-8') as f:
                text = f.read()
        except OSError:
            text = '[]'
        with self.lock:
            if text != self.faults_text:
                self.faults_text = text
                try:
                    self.faults = json.loads(text)
                except ValueError:
                    self.faults = []
                self.fault_uses = [0] * len(self.faults)

    def fault_for(self, method, path):
        """The first fault matching this request that still has uses, counted as used. Cuts of an
        upload are found by cut_for."""
        self.load_faults()
        with self.lock:
            for i, fault in enumerate(self.faults):
                if 'cutAtByte' in fault:
                    continue
                if fault.get('method', method) != method or not path.startswith(fault.get('path', '')):
                    continue
                seen = self.fault_uses[i]
                self.fault_uses[i] = seen + 1
                skip = fault.get('skip', 0)
                if seen < skip:
                    continue
                times = fault.get('times', 1)
                if times >= 0 and seen - skip >= times:
                    continue
                return fault
        return None

    def cut_for(self, path, first, end):
        """The byte offset at which to drop a chunk that brings the session from `first` to `end`
        bytes, or None. Each cut happens once."""
        self.load_faults()
        with self.lock:
            for i, fault in enumerate(self.faults):
                cut = fault.get('cutAtByte')
                if cut is None or self.fault_uses[i] or not path.startswith(fault.get('path', '')):
                    continue
                if first <= cut < end:
                    self.fault_uses[i] = 1
                    return cut
        return None


def echo(ex):
    return 200, {'Content-Type': 'application/octet-stream', 'X-Echo-Method': ex.method}, ex.body


def start_generic_session(ex):
    total = int(ex.header('X-Upload-Content-Length', '-1'))
    if total < 0:
        return 400, {}, b'X-Upload-Content-Length is missing'
    def done(server, session):
        return 201, {'Content-Type': 'text/plain'}, ('stored %d bytes' % session.held).encode()
    url = ex.server.create_upload_session(total, ex.header('X-Upload-Content-Type'), done)
    return 200, {'Location': url}, b''


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    # An answer's head and body go out at once, not held back until the client acknowledges the head.
    disable_nagle_algorithm = True

    def log_message(self, *args):
        pass

    def do_GET(self):
        self.serve()

    def do_POST(self):
        self.serve()

    def do_PUT(self):
        self.serve()

    def do_DELETE(self):
        self.serve()

    def record(self, number, body_length, body):
        base = os.path.join(self.server.state, 'requests', '%04d' % number)
        with open(base + '.body.part', 'wb') as f:
            f.write(body)
        os.replace(base + '.body.part', base + '.body')
        lines = ['%s %s' % (self.command, self.path)]
        lines += ['%s: %s' % (k, v) for k, v in self.headers.items()]
        lines.append('X-Test-Body-Length: %d' % body_length)
        with open(base + '.meta.part', 'w', encoding='utf-8') as f:
            f.write('\n'.join(lines) + '\n')
        os.replace(base + '.meta.part', base + '.meta')

    def answer(self, status, headers, body):
        self.send_response(status)
        names = {k.lower() for k in headers}
        for k, v in headers.items():
            self.send_header(k, v)
        if 'content-length' not in names:
            self.send_header('Content-Length', str(len(body)))
        if self.close_connection:
            self.send_header('Connection', 'close')
        self.end_headers()
        if body and self.command != 'HEAD':
            self.wfile.write(body)

    def drop(self):
        """Ends the connection at once, with no answer."""
        self.close_connection = True
        try:
            self.wfile.flush()
        except OSError:
            pass
        try:
            socket.socket.shutdown(self.connection, socket.SHUT_RDWR)
        except OSError:
            pass

    def read_body(self):
        length = int(self.headers.get('Content-Length', '0') or 0)
        chunks = []
        while length > 0:
            block = self.rfile.read(min(BLOCK, length))
            if not block:
                break
            chunks.append(block)
            length -= len(block)
        return b''.join(chunks)

    def serve(self):
        number = self.server.next_number()
        parsed = urllib.parse.urlsplit(self.path)
        path = parsed.path
        fault = self.server.fault_for(self.command, path)
        session_match = re.fullmatch(r'/upload-sessions/([0-9a-f]+)', path)
        if session_match and self.command == 'PUT':
            self.serve_chunk(number, session_match.group(1), fault)
            return
        body = self.read_body()
        self.record(number, len(body), body)
        if fault and not self.hold(fault):
            return
        if fault and self.fault_answers(fault):
            return
        for method, pattern, function in self.server.routes:
            match = pattern.fullmatch(path)
            if method == self.command and match:
                ex = Exchange(self.server, self.command, path, urllib.parse.parse_qs(parsed.query),
                              self.headers, body, match)
                status, headers, answer = function(ex)
                self.answer(status, headers, answer)
                return
        self.answer(404, {'Content-Type': 'text/plain'}, b'No such address')

    def hold(self, fault):
        """Keeps a request the fault holds waiting until the test releases it; false (and <hold>.left
        written, the connection ended) when its client went away first."""
        name = fault.get('hold')
        if not name:
            return True
        release = os.path.join(self.server.state, name)
        while not os.path.exists(release):
            # The client sends nothing more while it waits for this answer: anything readable is its
            # leaving (its TLS close or the end of the connection).
            readable, _, _ = select.select([self.connection], [], [], 0.05)
            if readable:
                with open(release + '.left', 'w', encoding='utf-8') as f:
                    f.write(self.path + '\n')
                self.drop()
                return False
        return True

    def fault_answers(self, fault):
        """Answers as the fault says; false when the fault does not concern the answer."""
        if fault.get('closeWithoutAnswer'):
            self.drop()
            return True
        if 'status' in fault:
            if fault.get('close', True):
                self.close_connection = True
            headers = {'Content-Type': fault.get('contentType', 'text/plain')}
            self.answer(fault['status'], headers, fault.get('body', '').encode('utf-8'))
            return True
        return False

    def serve_chunk(self, number, sid, fault):
        server = self.server
        with server.lock:
            session = server.sessions.get(sid)
        content_range = self.headers.get('Content-Range', '')
        length = int(self.headers.get('Content-Length', '0') or 0)
        if session is None:
            self.record(number, length, b'')
            self.read_body()
            self.answer(404, {}, b'No such upload session')
            return
        if fault and ('status' in fault or fault.get('closeWithoutAnswer')):
            self.record(number, length, b'')
            self.read_body()
            self.fault_answers(fault)
            return
        query = re.fullmatch(r'bytes \*/(\d+)', content_range)
        chunk = re.fullmatch(r'bytes (\d+)-(\d+)/(\d+)', content_range)
        if query or (not content_range and length == 0):
            self.record(number, length, b'')
            self.read_body()
            self.answer_held(session)
            return
        if chunk:
            first, last, total = int(chunk.group(1)), int(chunk.group(2)), int(chunk.group(3))
        elif not content_range:
            first, last, total = 0, length - 1, length
        else:
            first = last = total = -1
        if total != session.total or first != session.held or last - first + 1 != length:
            self.record(number, length, b'')
            self.read_body()
            self.close_connection = True
            self.answer(400, {'Content-Type': 'text/plain'},
                        ('Content-Range %r does not follow the %d bytes held of %d'
                         % (content_range, session.held, session.total)).encode())
            return
        self.record(number, length, b'')
        cut = server.cut_for(self.path, first, first + length)
        left = length
        with open(server.upload_path(sid), 'r+b') as f:
            f.seek(session.held)
            while left > 0:
                want = min(BLOCK, left)
                if cut is not None:
                    want = min(want, cut - session.held)
                    if want <= 0:
                        f.flush()
                        self.drop()
                        return
                block = self.rfile.read(want)
                if not block:
                    self.close_connection = True
                    return
                f.write(block)
                session.held += len(block)
                left -= len(block)
        if fault and not self.hold(fault):
            return
        self.answer_held(session)

    def answer_held(self, session):
        if session.held == session.total:
            if session.final is None:
                session.final = session.on_complete(self.server, session)
            status, headers, body = session.final
            self.answer(status, headers, body)
            return
        headers = {}
        if session.held > 0:
            headers['Range'] = 'bytes=0-%d' % (session.held - 1)
        self.answer(308, headers, b'')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--cert', required=True)
    parser.add_argument('--key', required=True)
    parser.add_argument('--state', required=True)
    parser.add_argument('--handlers', action='append', default=[])
    args = parser.parse_args()

    server = TestServer(args.state)
    for path in args.handlers:
        found = importlib.util.spec_from_file_location(os.path.splitext(os.path.basename(path))[0], path)
        module = importlib.util.module_from_spec(found)
        found.loader.exec_module(module)
        module.register(server)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    # The test holds our standard input open: when it ends, even by a crash, so does the server.
    def end_with_the_test():
        sys.stdin.buffer.read()
        os._exit(0)
    threading.Thread(target=end_with_the_test, daemon=True).start()
    print('PORT %d' % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
