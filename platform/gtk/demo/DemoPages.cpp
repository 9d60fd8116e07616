#include "platform/gtk/demo/DemoPages.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "fjordpost/Settings.h"
#include "platform/AppNames.h"

namespace platform::gtk {
namespace {

namespace settings = fjordpost::settings;

constexpr std::string_view kMenuPath = "/_vek/prod/ios/menu/index.php5";
// A page whose first load fails, for the shell's failure panel and its retry.
constexpr char kFlakyPath[] = "/nyheter/nettbrudd";
// Where the menu's search form posts.
constexpr char kSearchPath[] = "/sok";

struct Article {
  const char* slug;
  const char* title;
  const char* lead;
};

constexpr Article kArticles[] = {
    {"ferja-tilbake", "Ferja er tilbake i rute",
     "Etter tre dager i dokk går morgenferja igjen som normalt."},
    {"rekordfangst", "Rekordfangst ved kysten",
     "Fiskerne melder om den beste sesongen på femten år."},
    {"ny-skole", "Ny skole åpner i august",
     "Kommunen er klar med den nye barneskolen etter to års bygging."},
};

std::string mainHost() { return std::string(settings::siteWebHost); }

bool isMainHost(const std::string& host) {
  for (std::string_view domain : settings::mainSiteDomains) {
    if (host == domain || host == "www." + std::string(domain)) {
      return true;
    }
  }
  return false;
}

std::string sisterName(const std::string& host) {
  std::string name = host.rfind("www.", 0) == 0 ? host.substr(4) : host;
  auto dot = name.find('.');
  if (dot != std::string::npos) {
    name = name.substr(0, dot);
  }
  if (!name.empty()) {
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  }
  return name;
}

const char* kStyle = R"CSS(
body { font-family: sans-serif; margin: 0; color: #1b1b1b; background: #fafafa; }
header { background: #0b3d6e; color: white; padding: 14px 16px; }
header h1 { margin: 0; font-family: serif; font-size: 26px; }
main { padding: 8px 16px 32px; }
.status { background: #fff4d6; border: 1px solid #e0c36a; border-radius: 6px;
          padding: 8px 12px; margin: 12px 0; font-size: 14px; }
.status p { margin: 4px 0; }
.yes { color: #1d7a2e; font-weight: bold; }
.no { color: #b0102a; font-weight: bold; }
a { color: #0b3d6e; }
ul.links { list-style: none; padding: 0; }
ul.links li { padding: 8px 0; border-bottom: 1px solid #ddd; }
.menu li a { font-size: 20px; text-decoration: none; }
)CSS";

std::string yesNo(bool value) {
  return value ? "<span class=\"yes\">ja</span>" : "<span class=\"no\">nei</span>";
}

std::string statusBox(const DemoRequest& request) {
  return "<section class=\"status\" id=\"status\">"
         "<p>App-header " +
         std::string(platform::kAppHeaderField) + ": " + yesNo(DemoPages::hasAppHeader(request)) +
         "</p><p>Brukeragent med merket \"&nbsp;_app_\": " +
         yesNo(DemoPages::hasUserAgentMarker(request)) +
         "</p><p>Lagret fpApp: <b id=\"fpapp\">…</b></p></section>"
         "<script>(function(){var out=document.getElementById('fpapp');"
         "try{var v=window.localStorage.getItem('fpApp');"
         "out.textContent=v===null?'(ingen)':v;}"
         "catch(e){out.textContent='(ikke tilgjengelig)';}})();</script>";
}

// The page's own title, or the one it was given.
struct Title {
  const std::optional<std::string>& given;
  std::string of(const std::string& own) const { return given.value_or(own); }
};

std::string page(const std::string& title, const std::string& heading, const DemoRequest& request,
                 const std::string& content) {
  return "<!DOCTYPE html><html lang=\"nb\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<title>" +
         DemoPages::escaped(title) + "</title><style>" + kStyle +
         "</style></head><body><header><h1>" + DemoPages::escaped(heading) +
         "</h1></header><main>" + statusBox(request) + content + "</main></body></html>";
}

std::string frontPage(const DemoRequest& request, const Title& title) {
  std::string main = "https://" + mainHost();
  std::string links = "<h2>Siste nytt</h2><ul class=\"links\">";
  for (const Article& article : kArticles) {
    links +=
        "<li><a href=\"" + main + "/nyheter/" + article.slug + "\">" + article.title + "</a></li>";
  }
  links += "</ul><h2>Fra søsteravisene</h2><ul class=\"links\">";
  std::vector<std::string> sisters;
  for (std::size_t i = 0; i < settings::siteDomains.size(); ++i) {
    std::string domain(settings::siteDomains[i]);
    bool main = std::find(settings::mainSiteDomains.begin(), settings::mainSiteDomains.end(),
                          domain) != settings::mainSiteDomains.end();
    if (!main) {
      sisters.push_back(domain);
    }
  }
  for (const std::string& domain : sisters) {
    links += "<li><a href=\"https://www." + domain + "/sport/kamp\">" + sisterName(domain) +
             ": kampen i kveld</a></li>";
  }
  links +=
      "</ul><h2>Annet</h2><ul class=\"links\">"
      "<li><a href=\"https://" +
      DemoPages::foreignHost() +
      "/verden\">Utenriks: nyheter fra verden (fremmed side)</a></li>"
      "<li><a href=\"mailto:tips@" +
      std::string(settings::mainSiteDomains[0]) +
      "\">Tips oss på e-post</a></li>"
      "<li><a href=\"" +
      main + kFlakyPath + "\">Nettbrudd: siden feiler første gang</a></li></ul>";
  return page(title.of("Fjordpost – forsiden"), "Fjordpost", request, links);
}

std::string menuPage(const DemoRequest& request, const Title& title) {
  std::string main = "https://" + mainHost();
  std::string links = "<ul class=\"links menu\"><li><a href=\"" + main + "/\">Forsiden</a></li>";
  for (const Article& article : kArticles) {
    links +=
        "<li><a href=\"" + main + "/nyheter/" + article.slug + "\">" + article.title + "</a></li>";
  }
  links += "<li><a href=\"https://www." + std::string(settings::siteDomains[1]) +
           "/\">Søsteravisen</a></li></ul>";
  // A search that posts its form, as the paper's does.
  links += "<form method=\"post\" action=\"" + main + kSearchPath +
           "\"><input name=\"q\" value=\"ferje\"> <button type=\"submit\">Søk</button></form>";
  return page(title.of("Meny"), "Meny", request, links);
}

std::string articlePage(const DemoRequest& request, std::size_t index, const Title& title) {
  const Article& article = kArticles[index];
  const Article& next = kArticles[(index + 1) % std::size(kArticles)];
  std::string main = "https://" + mainHost();
  std::string content = "<h2>" + std::string(article.title) + "</h2><p><em>" + article.lead +
                        "</em></p><p>Dette er en demoside som spiller Fjordposts nettsted.</p>"
                        "<ul class=\"links\"><li><a href=\"" +
                        main + "/nyheter/" + next.slug + "\">Les også: " + next.title +
                        "</a></li><li><a href=\"https://www." +
                        std::string(settings::siteDomains[1]) +
                        "/sport/kamp\" target=\"_blank\">Hos søsteravisen (nytt vindu)</a></li>"
                        "<li><a href=\"" +
                        main + "/\">Tilbake til forsiden</a></li></ul>";
  return page(title.of(article.title), "Fjordpost", request, content);
}

std::string otherPage(const DemoRequest& request, const std::string& heading, const Title& title) {
  std::string content = "<h2>" + DemoPages::escaped(request.host + request.path) +
                        "</h2><p>En side hos " + DemoPages::escaped(heading) +
                        ".</p><ul class=\"links\"><li><a href=\"https://" + mainHost() +
                        "/\">Til Fjordposts forside</a></li></ul>";
  return page(title.of(heading + " – " + request.path), heading, request, content);
}

}  // namespace

std::string DemoPages::foreignHost() { return "www.verdensnytt.example"; }

std::vector<std::string> DemoPages::lookAlikeHosts() {
  return {"xfp.no", "evilfjordpost.no", "shopfp.no"};
}

std::vector<std::string> DemoPages::hosts() {
  std::vector<std::string> hosts{mainHost()};
  for (std::string_view domain : settings::siteDomains) {
    for (std::string host : {std::string(domain), "www." + std::string(domain)}) {
      if (std::find(hosts.begin(), hosts.end(), host) == hosts.end()) {
        hosts.push_back(host);
      }
    }
  }
  hosts.push_back(foreignHost());
  for (const std::string& host : lookAlikeHosts()) {
    hosts.push_back(host);
  }
  return hosts;
}

bool DemoPages::isDemoHost(const std::string& host) {
  auto all = hosts();
  return std::find(all.begin(), all.end(), host) != all.end();
}

bool DemoPages::hasAppHeader(const DemoRequest& request) {
  auto found = request.headers.find(std::string(platform::kAppHeaderField));
  return found != request.headers.end() && found->second == "true";
}

bool DemoPages::hasUserAgentMarker(const DemoRequest& request) {
  auto found = request.headers.find("user-agent");
  return found != request.headers.end() && found->second.find(" _app_") != std::string::npos;
}

std::string DemoPages::escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

DemoResponse DemoPages::respond(const DemoRequest& request,
                                const std::optional<std::string>& given) {
  const Title title{given};
  DemoResponse response;
  if (!isDemoHost(request.host)) {
    response.status = 502;
    response.body = page(title.of("Ikke en del av demoen"), "Demo", request,
                         "<p>Denne adressen er ikke en del av demoen.</p>");
    return response;
  }
  if (request.path == "/favicon.ico") {
    response.status = 404;
    response.contentType = "text/plain";
    response.body = "not found";
    return response;
  }
  if (request.host == foreignHost()) {
    response.body = otherPage(request, "Verdensnytt", title);
    return response;
  }
  if (const auto lookAlikes = lookAlikeHosts();
      std::find(lookAlikes.begin(), lookAlikes.end(), request.host) != lookAlikes.end()) {
    response.body = otherPage(request, request.host, title);
    return response;
  }
  if (isMainHost(request.host)) {
    if (request.path == "/") {
      response.body = frontPage(request, title);
      return response;
    }
    if (request.path == kFlakyPath) {
      response.hangUpFirstTime = true;
      response.body = otherPage(request, "Fjordpost", title);
      return response;
    }
    if (request.path == kMenuPath) {
      response.body = menuPage(request, title);
      return response;
    }
    for (std::size_t i = 0; i < std::size(kArticles); ++i) {
      if (request.path == std::string("/nyheter/") + kArticles[i].slug) {
        response.body = articlePage(request, i, title);
        return response;
      }
    }
    response.body = otherPage(request, "Fjordpost", title);
    return response;
  }
  response.body = otherPage(request, sisterName(request.host), title);
  return response;
}

}  // namespace platform::gtk
