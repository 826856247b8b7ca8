"""The video site's routes for the loopback HTTPS test server (editor/src/YouTubeUploader/PROTOCOL.md).

settings.json: "user" and "password" that sign in (default "ann@example.com" / "secret"), "videoId"
(default "vt0001"), "links" ("none": the entry has neither a watch link nor a video id), "captionTracks" ("no": the entry names no caption-tracks address), "captionPost"
("no": the caption feed has no post address), "developerKey" (when given, a request whose X-GData-Key is not
"key=<developerKey>" is refused)."""
import base64
import os

ATOM = 'xmlns="http://www.w3.org/2005/Atom" xmlns:media="http://search.yahoo.com/mrss/" ' \
       'xmlns:yt="http://gdata.youtube.com/schemas/2007"'


def signed_in(ex):
    settings = ex.server.settings()
    expected = '%s:%s' % (settings.get('user', 'ann@example.com'), settings.get('password', 'secret'))
    if 'developerKey' in settings and ex.header('X-GData-Key') != 'key=' + settings['developerKey']:
        return False
    given = ex.header('Authorization')
    if not given.startswith('Basic '):
        return False
    try:
        return base64.b64decode(given[6:]).decode('utf-8') == expected
    except ValueError:
        return False


def refused():
    return 403, {'Content-Type': 'text/plain'}, b'BadAuthentication'


def uploads_feed(ex):
    if not signed_in(ex):
        return refused()
    body = '<?xml version="1.0" encoding="UTF-8"?><feed %s><title>Uploads</title></feed>' % ATOM
    return 200, {'Content-Type': 'application/atom+xml'}, body.encode()


def start_upload(ex):
    if not signed_in(ex):
        return refused()
    total = int(ex.header('X-Upload-Content-Length', '-1'))
    if total < 0:
        return 400, {'Content-Type': 'text/plain'}, b'X-Upload-Content-Length is missing'
    settings = ex.server.settings()
    video = settings.get('videoId', 'vt0001')

    def done(server, session):
        named = settings.get('links', 'yes') != 'none'
        links = ''
        if named:
            links = '<link rel="alternate" type="text/html" href="https://www.youtube.com/watch?v=%s"/>' % video
        if settings.get('captionTracks', 'yes') != 'no':
            links += ('<link rel="http://gdata.youtube.com/schemas/2007#video.captionTracks" '
                      'href="%s/feeds/api/videos/%s/captions"/>' % (server.base_url, video))
        group = '<media:group><yt:videoid>%s</yt:videoid></media:group>' % video if named else ''
        body = ('<?xml version="1.0" encoding="UTF-8"?><entry %s><id>tag:youtube,2008:video:%s</id>%s%s</entry>'
                % (ATOM, video, links, group))
        return 201, {'Content-Type': 'application/atom+xml'}, body.encode()

    url = ex.server.create_upload_session(total, ex.header('X-Upload-Content-Type'), done)
    return 200, {'Location': url}, b''


def caption_feed(ex):
    if not signed_in(ex):
        return refused()
    post = ''
    if ex.server.settings().get('captionPost', 'yes') != 'no':
        post = '<link rel="http://schemas.google.com/g/2005#post" href="%s%s"/>' % (ex.server.base_url, ex.path)
    body = '<?xml version="1.0" encoding="UTF-8"?><feed %s>%s</feed>' % (ATOM, post)
    return 200, {'Content-Type': 'application/atom+xml'}, body.encode()


def add_caption(ex):
    if not signed_in(ex):
        return refused()
    if not ex.header('Content-Type').startswith('application/vnd.youtube.timedtext'):
        return 400, {'Content-Type': 'text/plain'}, b'InvalidContentType'
    return 201, {'Content-Type': 'application/atom+xml'}, b'<?xml version="1.0"?><entry/>'


def register(server):
    server.add_route('GET', r'/feeds/api/users/default/uploads', uploads_feed)
    server.add_route('POST', r'/resumable/feeds/api/users/default/uploads', start_upload)
    server.add_route('GET', r'/feeds/api/videos/[^/]+/captions', caption_feed)
    server.add_route('POST', r'/feeds/api/videos/[^/]+/captions', add_caption)
