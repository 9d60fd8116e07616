#include "bench/PolicyCases.h"

#include <array>

namespace fjordpost::bench {
namespace {

using platform::NavigationType;
using A = ArticleDecision;
using F = FrontPageDecision;

constexpr std::array cases{
    PolicyCase{"front_page", "https://www.fjordpost.no/", NavigationType::LinkClicked,
               MenuState::Closed, F::Allow, A::PopToRoot},
    PolicyCase{"front_page_query", "https://www.fjordpost.no/?ref=forsiden#topp",
               NavigationType::LinkClicked, MenuState::Closed, F::Allow, A::PopToRoot},
    PolicyCase{"front_page_from_menu", "https://www.fjordpost.no/", NavigationType::LinkClicked,
               MenuState::Open, F::LoadFrontPageWithHeader, A::PopToRoot},
    PolicyCase{"short_domain_front_page", "http://fp.no/", NavigationType::Reload,
               MenuState::Closed, F::Allow, A::PopToRoot},
    PolicyCase{"main_site_article",
               "https://www.fjordpost.no/nyheter/2026/12/21/lokalt-sak-1234567.html?utm=app",
               NavigationType::LinkClicked, MenuState::Closed, F::OpenArticle, A::Allow},
    PolicyCase{"sister_site_article", "https://www.kystavisen.no/sport/sak-7654321.html",
               NavigationType::LinkClicked, MenuState::Closed, F::OpenArticle, A::Allow},
    PolicyCase{"developer_domain", "https://beta.fpdev.no/test/side", NavigationType::FormSubmitted,
               MenuState::Closed, F::OpenArticle, A::Allow},
    PolicyCase{"foreign_page", "https://www.example.com/a/b/c?x=1&y=2", NavigationType::LinkClicked,
               MenuState::Closed, F::OpenArticle, A::Allow},
    PolicyCase{"foreign_page_menu_open", "https://www.example.com/", NavigationType::LinkClicked,
               MenuState::Open, F::OpenArticle, A::CloseMenu},
    // "www.ålesundsposten.no": every suffix is compared in canonical form.
    PolicyCase{"non_ascii_host", "https://www.%C3%A5lesundsposten.no/sak/1",
               NavigationType::LinkClicked, MenuState::Closed, F::OpenArticle, A::Allow},
    PolicyCase{"mail_link", "mailto:tips@fjordpost.no?subject=Tips", NavigationType::LinkClicked,
               MenuState::Closed, F::HandToSystem, A::HandToSystem},
    PolicyCase{"blank_frame", "about:blank", NavigationType::LinkClicked, MenuState::Closed,
               F::Allow, A::Allow},
    PolicyCase{"back_forward", "https://www.example.com/", NavigationType::BackForward,
               MenuState::Open, F::Allow, A::Allow},
    PolicyCase{"other_load", "https://ads.example.net/frame.html", NavigationType::Other,
               MenuState::Closed, F::Allow, A::Allow},
};

}  // namespace

std::span<const PolicyCase> policyCases() { return cases; }

}  // namespace fjordpost::bench
