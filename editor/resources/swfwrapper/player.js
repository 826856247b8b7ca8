// Plays the movie in the page's video element and shows, from the interchange document (given by
// the script beside the page, or else read from the file the page names), the caption of the
// current time over the picture and the table of contents below it.
(function () {
  var video = document.getElementById("movie");
  var captionBox = document.getElementById("caption");
  var toc = document.getElementById("toc");
  var options = VtPage.options(video.getAttribute("data-player"));
  var captions = [];
  var shown = null;

  function showCaption() {
    var now = video.currentTime;
    var current = null;
    for (var i = 0; i < captions.length; ++i)
      if (captions[i].start <= now && now < captions[i].end)
        current = captions[i];
    if (current === shown)
      return;
    shown = current;
    captionBox.innerHTML = current && current.text ? "<span>" + VtPage.richTextToHtml(current.text) + "</span>" : "";
  }

  function showChapters(chapters) {
    chapters.forEach(function (chapter) {
      var item = document.createElement("li");
      var link = document.createElement("a");
      link.innerHTML = VtPage.richTextToHtml(chapter.text);
      link.addEventListener("click", function () { video.currentTime = chapter.start; });
      item.appendChild(link);
      toc.appendChild(item);
    });
  }

  video.addEventListener("timeupdate", showCaption);
  video.addEventListener("seeked", showCaption);
  if (video.getAttribute("data-autostart") === "true")
    video.autoplay = true;
  function showXmp(text) {
    var read = VtPage.readXmp(text);
    captions = read.captions;
    showChapters(read.chapters);
    showCaption();
  }

  // The script beside the page carries the document: a page opened from disk may not read the file.
  if (typeof VtPage.xmpText === "string") {
    showXmp(VtPage.xmpText);
  } else if (options.xmp) {
    var request = new XMLHttpRequest();
    request.open("GET", options.xmp);
    request.onload = function () {
      if (request.status !== 200 && request.status !== 0)
        return;
      showXmp(request.responseText);
    };
    request.send();
  }
})();
