// Reads the movie's interchange document (XMP): its captions and its table of contents, with times
// in milliseconds, and the captions' minimal rich text turned into HTML.
var VtPage = VtPage || {};

VtPage.options = function (text) {
  var options = {};
  (text || "").split("&").forEach(function (pair) {
    var at = pair.indexOf("=");
    if (at > 0)
      options[decodeURIComponent(pair.substring(0, at))] = decodeURIComponent(pair.substring(at + 1));
  });
  return options;
};

VtPage.escape = function (text) {
  return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
};

// "{\rtf1 Hello \b world\b0 }" becomes "Hello <b>world</b>".
VtPage.richTextToHtml = function (text) {
  if (text.indexOf("{\\rtf1 ") !== 0)
    return VtPage.escape(text);
  var body = text.substring(7, text.length - 1);
  var tags = { "b": "b", "i": "i", "ul": "u" };
  var html = "";
  var pattern = /\\(par|b0|i0|ul0|b|i|ul) /g;
  var last = 0;
  var match;
  while ((match = pattern.exec(body)) !== null) {
    html += VtPage.escape(body.substring(last, match.index));
    var word = match[1];
    if (word === "par")
      html += "<br>";
    else if (word.charAt(word.length - 1) === "0")
      html += "</" + tags[word.substring(0, word.length - 1)] + ">";
    else
      html += "<" + tags[word] + ">";
    last = pattern.lastIndex;
  }
  return html + VtPage.escape(body.substring(last));
};

VtPage.readXmp = function (xml) {
  var DM = "http://ns.adobe.com/xmp/1.0/DynamicMedia/";
  var result = { captions: [], chapters: [] };
  var document = new DOMParser().parseFromString(xml, "application/xml");
  var tracks = document.getElementsByTagNameNS(DM, "trackType");
  for (var t = 0; t < tracks.length; ++t) {
    var kind = tracks[t].textContent;
    var track = tracks[t].parentNode;
    var markers = track.getElementsByTagNameNS(DM, "markers");
    if (!markers.length)
      continue;
    var items = markers[0].getElementsByTagNameNS(DM, "startTime");
    for (var m = 0; m < items.length; ++m) {
      var item = items[m].parentNode;
      var field = function (name) {
        var found = item.getElementsByTagNameNS(DM, name);
        return found.length ? found[0].textContent : "";
      };
      var entry = { start: Number(field("startTime")) / 1000, text: field("name") };
      if (kind === "Subtitle") {
        entry.end = entry.start + Number(field("duration")) / 1000;
        result.captions.push(entry);
      } else if (kind === "Chapter") {
        result.chapters.push(entry);
      }
    }
  }
  return result;
};
