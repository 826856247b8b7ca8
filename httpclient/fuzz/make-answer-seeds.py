#!/usr/bin/env python3
# Writes the seeds of the answer fuzz targets: the answers each server gives as its PROTOCOL.md page
# says (httpclient/, editor/src/SharevaleCommunicator/, editor/src/YouTubeUploader/, plugins/pellux/),
# each a head as libcurl hands it over and a body, into the seed folders beside the targets.
import json
import os

root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def answer(status, reason, headers=(), body=b''):
    if isinstance(body, str):
        body = body.encode()
    head = 'HTTP/1.1 %d %s\r\n' % (status, reason)
    for name, value in list(headers) + [('Content-Length', str(len(body)))]:
        head += '%s: %s\r\n' % (name, value)
    return head.encode() + b'\r\n' + body


def write(folder, name, data):
    path = os.path.join(root, folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name), 'wb') as out:
        out.write(data)


def json_answer(status, reason, value, headers=()):
    return answer(status, reason, [('Content-Type', 'application/json')] + list(headers), json.dumps(value))


http = 'httpclient/fuzz/AnswerSeeds'
write(http, 'session-opened', answer(200, 'OK', [('Location', 'https://127.0.0.1:8443/uploads/s1')]))
write(http, 'held', answer(308, 'Resume Incomplete', [('Range', 'bytes=0-65535')]))
write(http, 'none-held', answer(308, 'Resume Incomplete'))
write(http, 'continue-then-created',
      b'HTTP/1.1 100 Continue\r\n\r\n' + answer(201, 'Created', [('X-Echo-Method', 'PUT')], b'{}'))

sharevale = 'editor/fuzz/SharevaleAnswerSeeds'
write(sharevale, 'session', json_answer(200, 'OK', {'session': 'https://127.0.0.1:8443/uploads/s1'},
                                        [('Location', 'https://127.0.0.1:8443/uploads/s1')]))
write(sharevale, 'media-group', json_answer(200, 'OK', {'mediaGroup': {'id': '17', 'title': 'Lectures'}}))
write(sharevale, 'media-set', json_answer(200, 'OK', {'mediaSetId': 'ms-42'}))
write(sharevale, 'error', json_answer(403, 'Forbidden', {'error': {'code': 13, 'msg': 'Bad signature'}}))
write(sharevale, 'not-json', answer(502, 'Bad Gateway', [('Content-Type', 'text/html')], '<html></html>'))

youtube = 'editor/fuzz/YouTubeAnswerSeeds'
write(youtube, 'feed', answer(200, 'OK', [('Content-Type', 'application/atom+xml')],
      '<?xml version="1.0"?><feed xmlns="http://www.w3.org/2005/Atom">'
      '<link rel="http://schemas.google.com/g/2005#post" href="https://127.0.0.1/captions/post"/></feed>'))
write(youtube, 'entry', answer(201, 'Created', [('Content-Type', 'application/atom+xml')],
      '<?xml version="1.0"?><entry xmlns="http://www.w3.org/2005/Atom" '
      'xmlns:media="http://search.yahoo.com/mrss/" xmlns:yt="http://gdata.youtube.com/schemas/2007">'
      '<link rel="alternate" type="text/html" href="https://www.youtube.com/watch?v=ID"/>'
      '<link rel="http://gdata.youtube.com/schemas/2007#video.captionTracks" '
      'href="https://127.0.0.1/feeds/api/videos/ID/captions"/>'
      '<media:group><yt:videoid>ID</yt:videoid></media:group></entry>'))
write(youtube, 'bad-authentication', answer(403, 'Forbidden', [('Content-Type', 'text/plain')],
                                            'BadAuthentication'))
write(youtube, 'xml-error', answer(401, 'Unauthorized', [('Content-Type', 'application/vnd.google.gdata.error+xml')],
      '<?xml version="1.0" encoding="UTF-8"?><errors><error><domain>yt:service</domain>'
      '<code>NotVerified</code></error></errors>'))

pellux = 'plugins/pellux/fuzz/PelluxAnswerSeeds'
write(pellux, 'signed-in', json_answer(200, 'OK', {'token': 't0k3n', 'displayName': 'Ada'}))
write(pellux, 'created', json_answer(201, 'Created', {'id': 'p1'}))
write(pellux, 'published', json_answer(200, 'OK', {'url': 'https://127.0.0.1/p/p1'}))
write(pellux, 'refused', json_answer(401, 'Unauthorized', {'message': 'The session has ended.'}))
