// Writes the demo site's pages of a newspaper's weight into a folder, for
// the benchmark: a front page of about 100 KB of HTML with 25 teasers,
// articles weighted alike, JPEG images of 20-150 KB, a CSS file and about
// 200 KB of script that builds part of the page on load and, at the load
// event, sends the page-load beacon every program is timed by. Made at build
// time, the same bytes every time (a fixed seed), so nothing large is kept
// in the repository.
//
//   fjordpost-heavy-site FOLDER
//
// The folder's layout is what DemoHeavyPages serves: pages/ (one file per
// address path, '/' written as '_'), static/, bilder/.

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kArticles = 25;
// The page-load beacon's path; the demo server answers it with no content.
constexpr char kBeacon[] = "/_fp/lastet";

// The first five are the light site's own addresses, which the benchmark's
// reading session and deep links use, so the heavy site answers them too.
std::string articlePath(int index) {
  static const char* known[] = {"/nyheter/ferja-tilbake", "/nyheter/rekordfangst",
                                "/nyheter/ny-skole", "/sport/kamp", "/kultur/konsert"};
  if (index < 5) {
    return known[index];
  }
  return "/nyheter/sak-" + std::to_string(index + 1);
}

const char* kWords[] = {
    "fjorden",  "kommunen",     "ferja",    "været",     "fiskerne",   "skolen",    "laget",
    "kampen",   "byen",         "havna",    "veien",     "brua",       "styret",    "ordføreren",
    "politiet", "brannvesenet", "sesongen", "konserten", "festivalen", "turistene", "bøndene",
    "kysten",   "øya",          "stormen",  "og",        "i",          "på",        "med",
    "for",      "etter",        "som",      "men",       "til",        "fra",       "om",
    "ved",      "det",          "er",       "var",       "har",        "melder",    "sier",
    "viser",    "venter",       "åpner",    "stenger",   "vinner",     "tapte"};

class Writer {
 public:
  explicit Writer(fs::path folder) : folder_(std::move(folder)), random_(20270102) {}

  bool run() {
    for (const char* sub : {"pages", "static", "bilder"}) {
      fs::create_directories(folder_ / sub);
    }
    bool ok = writeText("static/fp.css", css()) && writeText("static/fp.js", script());
    for (int i = 0; i < kArticles && ok; ++i) {
      // A teaser's picture of 20-60 KB, an article's of 80-150 KB.
      ok = image("bilder/sak-" + std::to_string(i + 1) + ".jpg", 20 + (i * 7) % 41) &&
           image("bilder/sak-" + std::to_string(i + 1) + "-stor.jpg", 80 + (i * 13) % 71);
    }
    ok = ok && writeText("pages/_", frontPage());
    for (int i = 0; i < kArticles && ok; ++i) {
      ok = writeText("pages/" + pageFile(articlePath(i)), article(i));
    }
    return ok;
  }

 private:
  static std::string pageFile(std::string path) {
    for (char& c : path) {
      if (c == '/') {
        c = '_';
      }
    }
    return path;
  }

  bool writeText(const std::string& name, const std::string& text) {
    std::ofstream out(folder_ / name, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
  }

  std::string words(int count) {
    std::string text;
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kWords) - 1);
    for (int i = 0; i < count; ++i) {
      text += (i ? " " : "");
      text += kWords[pick(random_)];
    }
    if (!text.empty()) {
      text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    return text;
  }

  // A picture of about `kilobytes`: a smooth gradient with noise, which
  // JPEG compresses about as badly as a photograph; the size is found by
  // trying sizes of the picture.
  bool image(const std::string& name, int kilobytes) {
    const double target = kilobytes * 1024.0;
    int width = 480;
    for (int attempt = 0; attempt < 8; ++attempt) {
      int height = width * 9 / 16;
      GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
      guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
      int stride = gdk_pixbuf_get_rowstride(pixbuf);
      std::uniform_int_distribution<int> noise(-40, 40);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          guchar* p = pixels + y * stride + x * 3;
          p[0] = static_cast<guchar>(std::clamp(x * 255 / width + noise(random_), 0, 255));
          p[1] = static_cast<guchar>(std::clamp(y * 255 / height + noise(random_), 0, 255));
          p[2] = static_cast<guchar>(std::clamp(128 + noise(random_), 0, 255));
        }
      }
      gchar* buffer = nullptr;
      gsize size = 0;
      GError* error = nullptr;
      bool saved = gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "jpeg", &error, "quality",
                                             "80", nullptr);
      g_object_unref(pixbuf);
      if (!saved) {
        std::fprintf(stderr, "fjordpost-heavy-site: %s\n", error ? error->message : "no JPEG");
        g_clear_error(&error);
        return false;
      }
      double ratio = size / target;
      if ((ratio > 0.9 && ratio < 1.1) || attempt == 7) {
        std::ofstream out(folder_ / name, std::ios::binary);
        out.write(buffer, static_cast<std::streamsize>(size));
        g_free(buffer);
        return static_cast<bool>(out);
      }
      g_free(buffer);
      width = std::max(64, static_cast<int>(width / std::sqrt(ratio)));
    }
    return false;
  }

  std::string head(const std::string& title) {
    return "<!DOCTYPE html><html lang=\"nb\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" +
           title +
           "</title><link rel=\"stylesheet\" href=\"/static/fp.css\">"
           "<script src=\"/static/fp.js\" defer></script></head><body>"
           "<header class=\"masthead\"><h1>Fjordpost</h1><nav>" +
           navigation() + "</nav></header>";
  }

  std::string navigation() {
    std::string nav;
    for (const char* section : {"nyheter", "sport", "kultur", "meninger", "økonomi", "vær"}) {
      nav +=
          "<a href=\"https://www.fjordpost.no/" + std::string(section) + "\">" + section + "</a> ";
    }
    return nav;
  }

  // The page's data as the script reads it, inlined as newspapers do: the
  // bulk of a real front page's HTML.
  std::string state(int items, int textWords) {
    std::string json = "<script type=\"application/json\" id=\"fp-state\">{\"saker\":[";
    for (int i = 0; i < items; ++i) {
      json += (i ? "," : "");
      json += "{\"id\":" + std::to_string(1000 + i) + ",\"tittel\":\"" + words(7) +
              "\",\"ingress\":\"" + words(textWords) + "\",\"stikkord\":[\"" + words(1) + "\",\"" +
              words(1) + "\"],\"lest\":" + std::to_string((i * 7919) % 5000) + "}";
    }
    return json + "]}</script>";
  }

  std::string frontPage() {
    std::string html = head("Fjordpost – forsiden") + "<main id=\"forside\">";
    for (int i = 0; i < kArticles; ++i) {
      // The first teaser is the top story, across the page and tall, so a
      // click in the middle of any program's window lands on it.
      std::string number = std::to_string(i + 1);
      html += std::string("<article class=\"teaser") + (i == 0 ? " toppsak" : "") +
              "\"><a href=\"https://www.fjordpost.no" + articlePath(i) +
              "\"><img src=\"/bilder/sak-" + number +
              ".jpg\" alt=\"\" width=\"640\" height=\"360\">"
              "<h2>" +
              words(6) + "</h2><p class=\"ingress\">" + words(45) +
              "</p></a><footer class=\"meta\"><span class=\"tid\" data-tid=\"" +
              std::to_string(1798761600 - i * 1800) + "\"></span> <span class=\"seksjon\">" +
              words(1) + "</span></footer></article>";
    }
    html += "<aside id=\"mest-lest\"></aside></main>" + state(170, 60) + "</body></html>";
    return html;
  }

  std::string article(int index) {
    std::string number = std::to_string(index + 1);
    std::string next = articlePath((index + 1) % kArticles);
    // "Les også" comes first and large: the reading session goes from one
    // article to the next by a click in the same place as on the front page.
    std::string html = head(words(6)) +
                       "<main id=\"artikkel\"><article>"
                       "<a class=\"les-ogsa toppsak\" href=\"https://www.fjordpost.no" +
                       next + "\"><span>Les også</span><h2>" + words(6) + "</h2></a><h1>" +
                       words(8) + "</h1><img src=\"/bilder/sak-" + number +
                       "-stor.jpg\" alt=\"\" width=\"960\" height=\"540\"><p class=\"ingress\">" +
                       words(40) + "</p>";
    for (int p = 0; p < 60; ++p) {
      html += "<p>" + words(140) + "</p>";
      if (p % 20 == 7) {
        // Pictures of other stories, as an article's related teasers.
        std::string other = std::to_string((index + p) % kArticles + 1);
        html += "<figure><img src=\"/bilder/sak-" + other +
                ".jpg\" alt=\"\" width=\"640\" height=\"360\"><figcaption>" + words(12) +
                "</figcaption></figure>";
      }
    }
    html += "</article><aside id=\"mest-lest\"></aside></main>" + state(80, 45) + "</body></html>";
    return html;
  }

  std::string css() {
    std::string text =
        "body{margin:0;font-family:serif;color:#1b1b1b;background:#fafafa}"
        ".masthead{background:#0b3d6e;color:#fff;padding:12px 16px}"
        ".masthead h1{margin:0;font-size:26px}.masthead nav a{color:#fff;margin-right:8px}"
        "main{padding:8px 16px}.teaser{border-bottom:1px solid #ddd;padding:8px 0}"
        ".teaser a,.les-ogsa{color:inherit;text-decoration:none;display:block}"
        ".teaser img,article img{width:100%;height:auto}"
        ".toppsak{min-height:900px;background:#eef3f8}"
        ".les-ogsa span{font:bold 14px sans-serif;color:#b0102a}\n";
    // Rules for the many components a newspaper's style sheet carries.
    for (int i = 0; i < 600; ++i) {
      std::string n = std::to_string(i);
      text += ".komp-" + n + " .del-" + n + ">a:hover{color:#" + std::to_string(100 + i % 900) +
              ";margin:" + std::to_string(i % 17) + "px " + std::to_string(i % 11) +
              "px;border-radius:" + std::to_string(i % 9) + "px}\n";
    }
    return text;
  }

  // About 200 KB: modules of code that run at load, as a newspaper's
  // bundle does (building the "most read" list from the page's data, times
  // in words, tracking set-up), then the beacon at the load event.
  std::string script() {
    std::string js =
        "(function(){'use strict';var M=[];\n"
        "function slag(s){var h=0;for(var i=0;i<s.length;i++){h=(h*31+s.charCodeAt(i))|0;}"
        "return h;}\n";
    for (int i = 0; js.size() < 195 * 1024; ++i) {
      std::string n = std::to_string(i);
      js += "M.push(function modul" + n + "(d){var ut=[];var tekst='" + words(30) +
            "';for(var i=0;i<d.saker.length;i+=" + std::to_string(7 + i % 13) +
            "){var s=d.saker[i];ut.push({id:s.id," + "v:slag(s.tittel+tekst)^" + n +
            ",o:s.ingress.split(' ').length});}ut.sort(function(a,b){return a.v-b.v;});"
            "return ut.length;});\n";
    }
    js +=
        std::string(
            "function lest(d){var liste=d.saker.slice().sort(function(a,b){return b.lest-a.lest;})"
            ".slice(0,10);var ol=document.createElement('ol');liste.forEach(function(s){"
            "var li=document.createElement('li');li.textContent=s.tittel;ol.appendChild(li);});"
            "var m=document.getElementById('mest-lest');if(m){m.appendChild(ol);}}\n"
            "function tider(){var n=1798765200;document.querySelectorAll('.tid').forEach("
            "function(e){var m=Math.round((n-Number(e.dataset.tid))/60);"
            "e.textContent=m<60?m+' min siden':Math.round(m/60)+' t siden';});}\n"
            "function start(){var e=document.getElementById('fp-state');"
            "var d=e?JSON.parse(e.textContent):{saker:[]};var sum=0;"
            "for(var i=0;i<M.length;i++){sum+=M[i](d);}lest(d);tider();"
            "document.documentElement.dataset.moduler=String(sum);}\n"
            "document.addEventListener('DOMContentLoaded',start);\n"
            "window.addEventListener('load',function(){var a='") +
        kBeacon +
        "?side='+encodeURIComponent(location.pathname);"
        "if(navigator.sendBeacon){navigator.sendBeacon(a,'');}"
        "else{new Image().src=a;}});\n})();\n";
    return js;
  }

  fs::path folder_;
  std::mt19937 random_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fjordpost-heavy-site FOLDER\n");
    return 2;
  }
  return Writer(argv[1]).run() ? 0 : 1;
}
