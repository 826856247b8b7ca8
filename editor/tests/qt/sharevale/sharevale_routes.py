"""The sharing service's calls (editor/src/SharevaleCommunicator/PROTOCOL.md) for the loopback HTTPS
test server of httpclient/tests/support/https_test_server.py.

The test steers the service through settings.json (every value a string; the lists and tables are
JSON texts):

  apiKey, secretKey   the keys every call must be signed with
  alive               the alive call's answer ("alive" when not given)
  users               {email: {"password": ..., "userName": ...}}
  groups              [{"id": ..., "title": ..., "owner": userName}]: groups that exist already
  errors              {call name: {"code": n, "msg": text}}: that call answers this error record
  noAnswer            [call names]: these calls answer a body that is not the protocol's
  noUrl, noEmbed      "1": the media set has no address / no embed code
  holdSessions        "1": opening an upload session waits until the file "release" is in the
                      state folder (or 60 s)

The server writes sharevale-files.json into its state folder: for each upload session its file's
name and role, so a test finds which bytes are the movie.
"""
import hashlib
import hmac
import json
import os
import threading
import time
import urllib.parse
import uuid

LOCK = threading.Lock()
TOKENS = set()
CREATED_GROUPS = []
MEDIA_SETS = {}
FILES = {}


def settings(server):
    values = server.settings()

    def table(name, empty):
        try:
            return json.loads(values.get(name, '')) if values.get(name) else empty
        except ValueError:
            return empty
    return values, table


def answer(status, values):
    return status, {'Content-Type': 'application/json'}, json.dumps(values).encode()


def error(code, msg, status=400):
    return answer(status, {'error': {'code': code, 'msg': msg}})


def call(ex):
    name = urllib.parse.unquote(ex.match.group(1))
    values, table = settings(ex.server)
    body = ex.body
    params = {k: v[0] for k, v in urllib.parse.parse_qs(body.decode('utf-8'), keep_blank_values=True).items()}
    signature = hmac.new(values.get('secretKey', '').encode(), name.encode() + b'\n' + body,
                         hashlib.sha256).hexdigest()
    if ex.header('X-Sharevale-Key') != values.get('apiKey') or \
            not hmac.compare_digest(ex.header('X-Sharevale-Signature'), signature):
        return error(13, 'The request is not signed with the keys of the application.')
    if name in table('noAnswer', []):
        return 200, {'Content-Type': 'text/html'}, b'<html>Not the protocol</html>'
    errors = table('errors', {})
    if name in errors:
        return error(int(errors[name]['code']), errors[name].get('msg', ''))
    if name not in ('Sharevale.Info.Alive', 'Sharevale.Auth.Authenticate'):
        with LOCK:
            signed_in = ex.header('X-Sharevale-Session') in TOKENS
        if not signed_in:
            return error(10, 'Not signed in.')
    function = CALLS.get(name)
    if function is None:
        return error(99, 'No such call: ' + name, 404)
    return function(ex, params, values, table)


def alive(ex, p, values, table):
    return answer(200, {'aliveResponse': values.get('alive', 'alive')})


def authenticate(ex, p, values, table):
    user = table('users', {}).get(p.get('email', ''))
    if not user or user.get('password') != p.get('password'):
        return error(12, 'The email or password is not correct.')
    token = uuid.uuid4().hex
    with LOCK:
        TOKENS.add(token)
    return answer(200, {'session': token})


def user_info(ex, p, values, table):
    user = table('users', {}).get(p.get('email', ''))
    if not user:
        return error(14, 'No such user.')
    return answer(200, {'userName': user['userName']})


def all_groups(table):
    with LOCK:
        return table('groups', []) + list(CREATED_GROUPS)


def find_group(ex, p, values, table):
    for group in all_groups(table):
        if group.get('owner') == p.get('userName') and group.get('title') == p.get('title'):
            return answer(200, {'mediaGroup': {'id': group['id'], 'title': group['title']}})
    return error(404, 'No such media group.')


def create_group(ex, p, values, table):
    group = {'id': 'group-' + uuid.uuid4().hex[:8], 'title': p.get('title', ''), 'owner': ''}
    with LOCK:
        CREATED_GROUPS.append(group)
    return answer(200, {'mediaGroup': {'id': group['id'], 'title': group['title']}})


def nothing(ex, p, values, table):
    return answer(200, {})


def create_session(ex, p, values, table):
    if values.get('holdSessions') == '1':
        release = os.path.join(ex.server.state, 'release')
        deadline = time.time() + 60
        while not os.path.exists(release) and time.time() < deadline:
            time.sleep(0.05)
    size = int(p.get('size', '0'))

    def done(server, session):
        return answer(200, {})
    url = ex.server.create_upload_session(size, 'application/octet-stream', done)
    sid = url.rsplit('/', 1)[-1]
    with LOCK:
        FILES[sid] = {'name': p.get('name', ''), 'role': p.get('role', ''), 'title': p.get('title', ''),
                      'width': p.get('width', ''), 'height': p.get('height', '')}
        listing = os.path.join(ex.server.state, 'sharevale-files.json')
        with open(listing + '.part', 'w') as out:
            json.dump(FILES, out)
        os.replace(listing + '.part', listing)
    status, headers, body = answer(200, {'session': url})
    headers['Location'] = url
    return status, headers, body


def finish(ex, p, values, table):
    media_set = 'set-' + uuid.uuid4().hex[:8]
    with LOCK:
        MEDIA_SETS[media_set] = p
    return answer(200, {'mediaSetId': media_set})


def known_set(p):
    with LOCK:
        return p.get('mediaSet') in MEDIA_SETS


def get_url(ex, p, values, table):
    if values.get('noUrl') == '1' or not known_set(p):
        return error(60, 'No address for the media set.')
    return answer(200, {'url': 'https://www.sharevale.com/watch/' + p['mediaSet']})


def get_embed(ex, p, values, table):
    if values.get('noEmbed') == '1' or not known_set(p):
        return error(61, 'No embed code for the media set.')
    return answer(200, {'embedCode': '<iframe src="https://www.sharevale.com/embed/%s"></iframe>' % p['mediaSet']})


CALLS = {
    'Sharevale.Info.Alive': alive,
    'Sharevale.Auth.Authenticate': authenticate,
    'Sharevale.User.GetInfo': user_info,
    'Sharevale.MediaGroup.FindByUser': find_group,
    'Sharevale.MediaGroup.Create': create_group,
    'Sharevale.MediaGroup.SetAccess': nothing,
    'Sharevale.MediaGroup.SetTemplate': nothing,
    'Sharevale.Upload.CreateSession': create_session,
    'Sharevale.Upload.Finish': finish,
    'Sharevale.MediaSet.GetUrl': get_url,
    'Sharevale.MediaSet.GetEmbedCode': get_embed,
}


def register(server):
    server.add_route('POST', r'/api/(Sharevale\.[A-Za-z.]+)', call)
