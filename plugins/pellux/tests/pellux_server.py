"""The lecture server's routes (PROTOCOL.md) for the loopback HTTPS test server. The user and
password it accepts come from settings.json ("user", "password"); what it received is written to
state/pellux/<id>/: the package as package.xml and record.json with each file's sequence, kind,
upload session and whether the presentation was published."""
import json
import os
import re
import threading
import uuid

LOCK = threading.Lock()
TOKENS = {}


def folder(server, pid):
    path = os.path.join(server.state, 'pellux', pid)
    os.makedirs(path, exist_ok=True)
    return path


def read_record(server, pid):
    try:
        with open(os.path.join(folder(server, pid), 'record.json'), encoding='utf-8') as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def write_record(server, pid, record):
    name = os.path.join(folder(server, pid), 'record.json')
    with open(name + '.new', 'w', encoding='utf-8') as f:
        json.dump(record, f)
    os.replace(name + '.new', name)


def answer(status, body):
    return status, {'Content-Type': 'application/json'}, json.dumps(body).encode()


def signed_in(ex):
    auth = ex.header('Authorization')
    return auth.startswith('Bearer ') and auth[7:] in TOKENS


def sign_in(ex):
    settings = ex.server.settings()
    try:
        credentials = json.loads(ex.body.decode('utf-8'))
    except ValueError:
        return answer(400, {'message': 'not JSON'})
    if credentials.get('user') != settings.get('user') or credentials.get('password') != settings.get('password'):
        return answer(401, {'message': 'wrong user name or password'})
    token = uuid.uuid4().hex
    with LOCK:
        TOKENS[token] = credentials['user']
    return answer(200, {'token': token, 'displayName': settings.get('displayName', credentials['user'])})


def sign_out(ex):
    auth = ex.header('Authorization')
    with LOCK:
        TOKENS.pop(auth[7:], None)
    return 204, {}, b''


def create(ex):
    if not signed_in(ex):
        return answer(401, {'message': 'not signed in'})
    pid = uuid.uuid4().hex[:12]
    with open(os.path.join(folder(ex.server, pid), 'package.xml'), 'wb') as f:
        f.write(ex.body)
    listed = len(re.findall(rb'<file\b', ex.body)) + len(re.findall(rb'<xmp>[^<]+</xmp>', ex.body))
    with LOCK:
        write_record(ex.server, pid, {'listed': listed, 'files': [], 'published': False})
    return answer(201, {'id': pid})


def open_file(ex):
    if not signed_in(ex):
        return answer(401, {'message': 'not signed in'})
    pid = ex.match.group(1)
    if read_record(ex.server, pid) is None:
        return answer(404, {'message': 'no such presentation'})
    total = int(ex.header('X-Upload-Content-Length', '-1'))
    sequence = int(ex.header('X-File-Sequence', '-1'))
    kind = ex.header('X-File-Kind')

    def done(server, session):
        with LOCK:
            record = read_record(server, pid)
            record['files'].append({'sequence': sequence, 'kind': kind, 'session': session.sid,
                                    'length': session.held, 'type': session.content_type})
            write_record(server, pid, record)
        return answer(201, {'stored': session.held})

    url = ex.server.create_upload_session(total, ex.header('X-Upload-Content-Type'), done)
    return 200, {'Location': url}, b''


def publish(ex):
    if not signed_in(ex):
        return answer(401, {'message': 'not signed in'})
    pid = ex.match.group(1)
    with LOCK:
        record = read_record(ex.server, pid)
        if record is None:
            return answer(404, {'message': 'no such presentation'})
        if len(record['files']) != record['listed']:
            return answer(409, {'message': 'files are missing'})
        record['published'] = True
        write_record(ex.server, pid, record)
    return answer(200, {'url': ex.server.base_url + '/p/' + pid})


def register(server):
    server.add_route('POST', r'^/api/v1/sessions$', sign_in)
    server.add_route('DELETE', r'^/api/v1/sessions/current$', sign_out)
    server.add_route('POST', r'^/api/v1/presentations$', create)
    server.add_route('POST', r'^/api/v1/presentations/([0-9a-f]+)/files$', open_file)
    server.add_route('POST', r'^/api/v1/presentations/([0-9a-f]+)/publish$', publish)
