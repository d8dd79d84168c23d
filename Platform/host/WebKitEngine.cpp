/*
 * Shows web pages through WebKitGTK in an offscreen window and copies the result into the app's
 * own drawing. A load first follows the connection mapping, then checks mapped hosts, and a load
 * by URL also hands over the app's cookies before the engine starts. Engine signals record state
 * at once and post the client's calls to the main run loop. The navigation flags tie those reports
 * to the current load, so that remains of an abandoned one stay silent. Scripts can wait for an
 * answer while only GLib events run.
 */
#include "host/WebKitEngine.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/RunLoop.h"
#include "host/CertificateAuthorityTrust.h"
#include "host/GtkRuntime.h"
#include "host/MappedHostTrust.h"
#include "host/WebKitCookieBridge.h"
#include "net/ConnectProxy.h"
#include "net/ConnectToSettings.h"
#include "net/URLError.h"
#include "ui/Screen.h"
#include "ui/WebView.h"

namespace host {

namespace {

// A drag shorter than this is a tap.
constexpr double kTapSlop = 8;
// One limit serves every page, and it applies only to scripts whose answer is waited for.
double scriptSeconds = 5;

// The one web context of the process: no disk cache, no stored cookies of its own.
struct SharedContext {
    WebKitWebContext* context = nullptr;
    std::unique_ptr<WebKitCookieBridge> cookies;
    std::unique_ptr<net::ConnectProxy> proxy;  // started when the connection mapping first has entries
    bool proxied = false;
    std::shared_ptr<MappedHostTrust> mappedHosts;

    // The engine cannot follow the app's connection mapping itself: while it has entries, the
    // engine's https connections go through the local proxy, which follows it.
    void followConnectMapping() {
        const bool mapped = !net::ConnectToSettings::entries().empty();
        // The engine's settings are touched only when the mapping goes from empty to filled or
        // back. Changed entries need no new setting, because the proxy stays the same.
        if (mapped == proxied) return;
        auto* data = webkit_web_context_get_website_data_manager(context);
        if (!mapped) {
            webkit_website_data_manager_set_network_proxy_settings(data, WEBKIT_NETWORK_PROXY_MODE_DEFAULT, nullptr);
            proxied = false;
            return;
        }
        // A started proxy is kept when the mapping becomes empty and used again when entries
        // return. If the start fails, proxied stays false, so the next load tries again.
        if (!proxy) {
            auto started = net::ConnectProxy::start();
            if (!started) {
                core::Log::write("Web view: " + started.error().description() + "; mapped hosts cannot be reached",
                                 core::LogLevel::Warning);
                return;
            }
            proxy = std::move(started).value();
        }
        WebKitNetworkProxySettings* settings = webkit_network_proxy_settings_new(nullptr, nullptr);
        // Only https gets the proxy; the settings object has no default proxy for the other
        // schemes.
        webkit_network_proxy_settings_add_proxy_for_scheme(settings, "https", proxy->url().c_str());
        webkit_website_data_manager_set_network_proxy_settings(data, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, settings);
        webkit_network_proxy_settings_free(settings);
        proxied = true;
    }
};

SharedContext& sharedContext() {
    // The context is built on first use and shared by all pages. The certificate callback captures
    // the context pointer rather than the local struct, which may be moved on return, and it must
    // not call sharedContext() while this initializer runs.
    static SharedContext shared = [] {
        SharedContext s;
        s.context = webkit_web_context_new_ephemeral();
        webkit_web_context_set_cache_model(s.context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
        auto* data = webkit_web_context_get_website_data_manager(s.context);
        webkit_website_data_manager_set_tls_errors_policy(data, WEBKIT_TLS_ERRORS_POLICY_FAIL);
        s.cookies = std::make_unique<WebKitCookieBridge>(webkit_website_data_manager_get_cookie_manager(data));
        s.mappedHosts = MappedHostTrust::make([context = s.context](GTlsCertificate* certificate, const std::string& host) {
            webkit_web_context_allow_tls_certificate_for_host(context, certificate, host.c_str());
        });
        s.followConnectMapping();
        return s;
    }();
    return shared;
}

WebKitSettings* pageSettings() {
    WebKitSettings* settings = webkit_settings_new();
    webkit_settings_set_enable_javascript(settings, TRUE);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
    webkit_settings_set_allow_top_navigation_to_data_urls(settings, FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_enable_write_console_messages_to_stdout(settings, FALSE);
    // Pages are painted in software; draw() later copies them from the offscreen window's cairo
    // surface.
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    return settings;
}

ui::WebViewNavigationType navigationType(WebKitNavigationType type) {
    switch (type) {
        case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED: return ui::WebViewNavigationType::LinkClicked;
        case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED: return ui::WebViewNavigationType::FormSubmitted;
        case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD: return ui::WebViewNavigationType::BackForward;
        case WEBKIT_NAVIGATION_TYPE_RELOAD: return ui::WebViewNavigationType::Reload;
        case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED: return ui::WebViewNavigationType::FormResubmitted;
        default: return ui::WebViewNavigationType::Other;
    }
}

// The engine's error as one of the URL loading system's.
core::Error urlError(const GError* error, const std::string& url) {
    using E = net::URLError;
    // The particular codes are tested before their whole domain. A refused connection becomes
    // CannotConnectToHost, while another G_IO_ERROR, such as an unreachable host, falls through to
    // NetworkConnectionLost. A cancelled load carries no message.
    E::Code code = E::Unknown;
    if (error->domain == WEBKIT_NETWORK_ERROR && error->code == WEBKIT_NETWORK_ERROR_CANCELLED) code = E::Cancelled;
    else if (error->domain == WEBKIT_POLICY_ERROR && error->code == WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)
        code = E::Cancelled;
    else if (error->domain == WEBKIT_NETWORK_ERROR && error->code == WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL)
        code = E::UnsupportedURL;
    else if (error->domain == G_RESOLVER_ERROR) code = E::CannotFindHost;
    else if (error->domain == G_TLS_ERROR) code = E::SecureConnectionFailed;
    else if (error->domain == G_IO_ERROR && error->code == G_IO_ERROR_TIMED_OUT) code = E::TimedOut;
    else if (error->domain == G_IO_ERROR && error->code == G_IO_ERROR_CONNECTION_REFUSED) code = E::CannotConnectToHost;
    else if (error->domain == G_IO_ERROR) code = E::NetworkConnectionLost;
    return E::make(code, url, code == E::Cancelled ? std::string() : std::string(error->message));
}

std::optional<net::URLRequest> requestOf(WebKitURIRequest* request) {
    auto url = core::URL::parse(webkit_uri_request_get_uri(request));
    // A URL the app cannot parse gives no request, and decideNavigation() then refuses the
    // navigation. The engine has no method for requests outside HTTP, so a null one counts as GET.
    if (!url) return std::nullopt;
    net::URLRequest result(*url);
    const char* method = webkit_uri_request_get_http_method(request);
    const std::string name = method ? method : "GET";
    if (name == "POST") result.setMethod(net::HTTPMethod::Post);
    else if (name == "HEAD") result.setMethod(net::HTTPMethod::Head);
    else if (name == "PUT") result.setMethod(net::HTTPMethod::Put);
    else if (name == "DELETE") result.setMethod(net::HTTPMethod::Delete);
    return result;
}

std::string hostOf(const char* uri) {
    auto url = core::URL::parse(uri ? uri : "");
    return url ? url->host() : std::string();
}

// A script's value as the page's text answer: empty for undefined and null.
std::string answerText(JSCValue* value) {
    if (!value || jsc_value_is_undefined(value) || jsc_value_is_null(value)) return {};
    char* text = jsc_value_to_string(value);
    std::string answer = text ? text : "";
    g_free(text);
    return answer;
}

// What one script's caller waits for; shared with the engine's callback, which may come late.
struct ScriptWait {
    bool done = false;
    std::string answer;
};

}  // namespace

// Holds the widgets and load state of one engine. It lives in a shared_ptr so that posted tasks
// and delayed loads can hold weak references, while the GTK signal handlers get a plain pointer
// that the destructor must disconnect.
struct WebKitEngine::Page : std::enable_shared_from_this<Page> {
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
    std::weak_ptr<ui::WebEngineClient> client;
    double scale = 1;
    // Sizes and touch positions are in points; resize() and click() multiply them by scale to get
    // the engine's pixels.
    gfx::Size size{320, 460};
    bool ownNavigation = false;  // the next main-frame navigation is one this engine started
    bool awaitingStart = false;  // what the engine reports belongs to a load that was given up
    // Set as soon as a failure is noted, so one load reports at most one ending. The next start
    // clears it.
    bool failed = false;
    bool committed = false;  // the main document of the current load has arrived
    // True while a redraw notice is queued, which joins a burst of damage events into one call to
    // the client.
    bool displayPosted = false;
    bool drawsBackground = true;
    std::string text;
    gfx::Point touchStart, touchLast;
    bool dragging = false;

    ~Page() {
        // Handlers go before the window is destroyed, because tearing down widgets can emit
        // signals that would reach a half-destroyed page. The window contains the view and takes
        // it along.
        if (view) g_signal_handlers_disconnect_by_data(view, this);
        if (window) {
            g_signal_handlers_disconnect_by_data(window, this);
            gtk_widget_destroy(window);
        }
    }

    // Runs `task` on a later turn of the main run loop while the page lives.
    void post(std::function<void(Page&)> task) {
        std::weak_ptr<Page> weak = shared_from_this();
        core::dispatchMain([weak, task = std::move(task)] {
            // The locked pointer also keeps the page alive during the task, even if a client drops
            // the engine from within its callback.
            if (auto page = weak.lock()) task(*page);
        });
    }

    // Call this right before handing the engine a load. decidePolicy() uses up ownNavigation to
    // approve that load without asking the client, and the engine's start event clears
    // awaitingStart.
    void beginOwnNavigation() {
        ownNavigation = true;
        awaitingStart = true;
    }

    void resize() {
        // At scale 2, 320 × 460 points become 640 × 920 pixels. An empty size still gives one
        // pixel each way, since GTK needs a positive window size.
        int w = std::max(1, int(std::lround(size.width * scale))), h = std::max(1, int(std::lround(size.height * scale)));
        gtk_widget_set_size_request(GTK_WIDGET(view), w, h);
        gtk_window_resize(GTK_WINDOW(window), w, h);
    }

    std::string run(const std::string& script, bool wait) {
        if (!wait) {
            webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
            return {};
        }
        // The state is shared because the wait below can time out and return before the engine's
        // callback writes into it.
        auto state = std::make_shared<ScriptWait>();
        // The callback owns one reference; it comes even when the page goes first.
        webkit_web_view_evaluate_javascript(
            view, script.c_str(), -1, nullptr, nullptr, nullptr,
            +[](GObject* source, GAsyncResult* result, gpointer data) {
                std::unique_ptr<std::shared_ptr<ScriptWait>> waiting(static_cast<std::shared_ptr<ScriptWait>*>(data));
                JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
                (*waiting)->answer = answerText(value);
                (*waiting)->done = true;
                if (value) g_object_unref(value);
            },
            new std::shared_ptr<ScriptWait>(state));
        // Only GLib runs meanwhile: the engine's events wait on the main run loop.
        if (!GtkRuntime::runUntil([&] { return state->done; }, scriptSeconds, false)) {
            // A page that hangs is ended, so that it holds up nothing more.
            core::Log::write("Web view: a script did not answer in time; the page is stopped", core::LogLevel::Warning);
            webkit_web_view_terminate_web_process(view);
        }
        // After a time-out the answer is still empty, just as for a script that gave null or
        // undefined.
        return state->answer;
    }

    // Keeps the text that documentText() returns without running a script. The test for a body
    // covers documents that have none yet.
    void refreshText() { text = run("document.body ? document.body.innerText : ''", true); }

    // Signal handlers: they only note what happened and post the rest.
    static gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, Page* page);
    static void loadChanged(WebKitWebView*, WebKitLoadEvent event, Page* page);
    static gboolean loadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, Page* page);
    static gboolean tlsFailed(WebKitWebView*, gchar* uri, GTlsCertificate* certificate, GTlsCertificateFlags, Page* page);
    static gboolean damaged(GtkWidget*, GdkEvent*, Page* page);
    static void terminated(WebKitWebView*, WebKitWebProcessTerminationReason, Page* page);

    // `committed`: whether the main document had arrived when the engine asked.
    void decideNavigation(WebKitPolicyDecision* decision, bool newWindow, bool committed);
    void click(gfx::Point point);
};

// Returning TRUE tells the engine that the decision is taken here, now or later. Loads this engine
// started pass at once; their redirects and everything else go to decideNavigation() on the main
// run loop, so the client is never called from inside the signal.
gboolean WebKitEngine::Page::decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                          Page* page) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        // What the engine cannot show is not downloaded either.
        if (webkit_response_policy_decision_is_mime_type_supported(WEBKIT_RESPONSE_POLICY_DECISION(decision)))
            webkit_policy_decision_use(decision);
        else webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    bool newWindow = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    if (!newWindow && page->ownNavigation && !webkit_navigation_action_is_redirect(action)) {
        page->ownNavigation = false;
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    // The engine's reference may end with the signal, so one is held until the task runs. The
    // committed flag is captured now because it can change before then.
    g_object_ref(decision);
    page->post([decision, newWindow, committed = page->committed](Page& p) {
        p.decideNavigation(decision, newWindow, committed);
        g_object_unref(decision);
    });
    return TRUE;
}

// Asks the client about a navigation and then settles the engine's decision. Refusals are ignored
// in the engine, new windows are loaded in this view, frames and redirects continue directly, and
// a new main page first receives the app's cookies.
void WebKitEngine::Page::decideNavigation(WebKitPolicyDecision* decision, bool newWindow, bool committed) {
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    auto request = requestOf(webkit_navigation_action_get_request(action));
    auto client = this->client.lock();
    if (!request || !client) {
        webkit_policy_decision_ignore(decision);
        return;
    }
    const bool redirect = webkit_navigation_action_is_redirect(action);
    auto type = newWindow ? ui::WebViewNavigationType::LinkClicked
                          : navigationType(webkit_navigation_action_get_navigation_type(action));
    // The engine does not say which frame navigates. Sub-frames load after the main document
    // has arrived and before the load ends, by no one's tap; the page's own navigations come
    // from a person or arrive outside that span.
    const bool mainFrame = newWindow || !committed || webkit_navigation_action_is_user_gesture(action) ||
                           type != ui::WebViewNavigationType::Other;
    // For example, a picture frame loading by itself after the commit has type Other and no
    // gesture, so it counts as a sub-frame. The same navigation after a tap counts as the main
    // frame.
    auto answer = client->engineWillNavigate(*request, type, mainFrame, redirect && mainFrame);
    if (answer != ui::WebEngineClient::Navigation::EngineLoads) {
        // A refused redirect ended the load the view knows of.
        if (redirect && mainFrame) awaitingStart = true;
        webkit_policy_decision_ignore(decision);
        return;
    }
    if (newWindow) {
        // The page opens in this view.
        webkit_policy_decision_ignore(decision);
        // Marking the load as the engine's own keeps decidePolicy() from asking the client a
        // second time about the request it has just accepted.
        beginOwnNavigation();
        webkit_web_view_load_request(view, webkit_navigation_action_get_request(action));
        return;
    }
    // Both belong to a load that is already running, so they go on without another cookie push.
    if (!mainFrame || redirect) {
        webkit_policy_decision_use(decision);
        return;
    }
    // The accepted page replaces the current one. Reports about the old load stay silent until the
    // new one starts, which may take a while because the decision waits for the cookies.
    awaitingStart = true;
    g_object_ref(decision);
    sharedContext().cookies->pushAppCookies([decision] {
        webkit_policy_decision_use(decision);
        g_object_unref(decision);
    });
}

// Follows one load from start to finish. A start opens a fresh load and clears the flags, a commit
// marks the span in which sub-frames load, and a finish is reported only for a load that was
// neither given up nor failed. WebKit sends the finish after a failure too, so the failed flag is
// what prevents a false success.
void WebKitEngine::Page::loadChanged(WebKitWebView*, WebKitLoadEvent event, Page* page) {
    if (event == WEBKIT_LOAD_STARTED) {
        page->awaitingStart = false;
        page->failed = false;
        page->committed = false;
        return;
    }
    if (event == WEBKIT_LOAD_COMMITTED) page->committed = true;
    if (event != WEBKIT_LOAD_FINISHED) return;
    page->committed = false;
    if (page->awaitingStart || page->failed) return;
    page->post([](Page& p) {
        // The text is read before the client hears of the finish, so documentText() is current
        // inside its callback. This happens in the posted task because waiting for the script runs
        // GLib events.
        p.refreshText();
        if (auto client = p.client.lock()) client->engineDidFinishLoad();
    });
}

gboolean WebKitEngine::Page::loadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, Page* page) {
    page->committed = false;
    if (page->awaitingStart || page->failed) return TRUE;
    // The flag is set at once, not in the task, because the finish event can arrive before the
    // task runs. The error is converted here since the engine only lends it for the signal.
    page->failed = true;
    page->post([e = urlError(error, uri ? uri : "")](Page& p) {
        if (auto client = p.client.lock()) client->engineDidFailLoad(e);
    });
    return TRUE;  // no error page of the engine's own
}

gboolean WebKitEngine::Page::tlsFailed(WebKitWebView*, gchar* uri, GTlsCertificate* certificate, GTlsCertificateFlags,
                                       Page* page) {
    if (page->awaitingStart || page->failed) return TRUE;
    const std::string failing = uri ? uri : "";
    const std::string host = hostOf(uri);
    if (CertificateAuthorityTrust::trusts(certificate, host)) {
        // Signed by the extra authority: this certificate is good for this host from now on,
        // and the same load goes on.
        webkit_web_context_allow_tls_certificate_for_host(sharedContext().context, certificate, host.c_str());
        // Silences the rest of the failed attempt until the repeated load starts. The retry is
        // posted, so the engine is out of its signal handler before it is asked to load again.
        page->awaitingStart = true;
        page->post([failing](Page& p) {
            p.beginOwnNavigation();
            webkit_web_view_load_uri(p.view, failing.c_str());
        });
        return TRUE;
    }
    page->failed = true;
    page->post([failing](Page& p) {
        auto error = net::URLError::make(net::URLError::SecureConnectionFailed, failing, "the server's certificate is not trusted");
        if (auto client = p.client.lock()) client->engineDidFailLoad(error);
    });
    return TRUE;
}

gboolean WebKitEngine::Page::damaged(GtkWidget*, GdkEvent*, Page* page) {
    if (!page->displayPosted) {
        page->displayPosted = true;
        page->post([](Page& p) {
            // Cleared before the client is called, so damage that arises during the call queues
            // another notice instead of being lost.
            p.displayPosted = false;
            if (auto client = p.client.lock()) client->engineNeedsDisplay();
        });
    }
    return FALSE;
}

// Reached when the page's process ends, including when run() stops a page whose script did not
// answer. A load being replaced or already reported as failed gives no second error.
void WebKitEngine::Page::terminated(WebKitWebView*, WebKitWebProcessTerminationReason, Page* page) {
    page->committed = false;
    if (page->awaitingStart || page->failed) return;
    // A load still running when its page ended fails; the client ignores this when none runs.
    page->failed = true;
    page->post([](Page& p) {
        if (auto client = p.client.lock())
            client->engineDidFailLoad(net::URLError::make(net::URLError::NetworkConnectionLost, {}, "the page was stopped"));
    });
}

// Sends a press and a release at the same place directly to the view. With scale 2, the point (10,
// 20) becomes pixel (20, 40). Nothing happens before the widget has a window.
void WebKitEngine::Page::click(gfx::Point point) {
    GdkWindow* target = gtk_widget_get_window(GTK_WIDGET(view));
    if (!target) return;
    GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(target));
    for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        // Freeing the event drops a reference to its window, so each event needs one of its own.
        event->button.window = GDK_WINDOW(g_object_ref(target));
        event->button.send_event = TRUE;
        event->button.time = GDK_CURRENT_TIME;
        event->button.x = event->button.x_root = point.x * scale;
        event->button.y = event->button.y_root = point.y * scale;
        event->button.button = 1;
        // GDK's state describes the buttons before the event: none are down at the press, and the
        // first is down at the release.
        event->button.state = type == GDK_BUTTON_RELEASE ? GDK_BUTTON1_MASK : 0;
        gdk_event_set_device(event, gdk_seat_get_pointer(seat));
        gtk_widget_event(GTK_WIDGET(view), event);
        gdk_event_free(event);
    }
}

// Zero or a negative limit restores the default of 5 seconds.
void WebKitEngine::setScriptTimeLimit(double seconds) { scriptSeconds = seconds > 0 ? seconds : 5; }

double WebKitEngine::scriptTimeLimit() { return scriptSeconds; }

// Installs the factory only once GTK has a display; otherwise the current one stays. The reason is
// logged the first time, though each call tries the start again.
bool WebKitEngine::installIfDisplayed() {
    std::string error;
    if (!GtkRuntime::start(error)) {
        static bool said = false;
        if (!said) core::Log::write("Web view: " + error + "; pages are shown by the text engine");
        said = true;
        return false;
    }
    ui::WebView::setEngineFactory([] { return std::make_unique<WebKitEngine>(); });
    return true;
}

WebKitEngine::WebKitEngine() : page_(std::make_shared<Page>()) {
    auto& p = *page_;
    p.scale = ui::Screen::main().scale();
    p.window = gtk_offscreen_window_new();
    // Only the page paints the window, so that a see-through page stays see-through.
    gtk_widget_set_app_paintable(p.window, TRUE);
    WebKitSettings* settings = pageSettings();
    p.view = WEBKIT_WEB_VIEW(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", sharedContext().context, "settings", settings, nullptr));
    g_object_unref(settings);
    // The zoom matches the enlarged window: at scale 2, 320 points are 640 pixels, and the page
    // still lays out 320 CSS pixels wide. Points can therefore be passed to scripts unchanged.
    webkit_web_view_set_zoom_level(p.view, p.scale);
    gtk_container_add(GTK_CONTAINER(p.window), GTK_WIDGET(p.view));
    p.resize();
    // These handlers receive the page's raw address, which stays fixed because the shared pointer
    // allocated it.
    g_signal_connect(p.view, "decide-policy", G_CALLBACK(Page::decidePolicy), &p);
    g_signal_connect(p.view, "load-changed", G_CALLBACK(Page::loadChanged), &p);
    g_signal_connect(p.view, "load-failed", G_CALLBACK(Page::loadFailed), &p);
    g_signal_connect(p.view, "load-failed-with-tls-errors", G_CALLBACK(Page::tlsFailed), &p);
    g_signal_connect(p.view, "web-process-terminated", G_CALLBACK(Page::terminated), &p);
    g_signal_connect(p.window, "damage-event", G_CALLBACK(Page::damaged), &p);
    gtk_widget_show_all(p.window);
}

WebKitEngine::~WebKitEngine() = default;

void WebKitEngine::setClient(std::weak_ptr<ui::WebEngineClient> client) { page_->client = std::move(client); }

// The steps are nested because each may finish later: certificates first, then cookies, then the
// load. A request without a URL changes nothing.
void WebKitEngine::loadRequest(const net::URLRequest& request) {
    if (!request.url()) return;
    auto& shared = sharedContext();
    shared.followConnectMapping();
    // Set before the waiting begins, so the previous page cannot report an ending as if it were
    // this load's.
    page_->awaitingStart = true;
    std::string uri = request.url()->absoluteString();
    std::weak_ptr<Page> weak = page_;
    shared.mappedHosts->whenChecked([weak, uri] {
        sharedContext().cookies->pushAppCookies([weak, uri] {
            auto page = weak.lock();
            if (!page) return;
            page->beginOwnNavigation();
            webkit_web_view_load_uri(page->view, uri.c_str());
        });
    });
}

void WebKitEngine::loadDocument(const std::string& bytes, const std::string& mimeType, const std::string& encoding,
                                const std::optional<core::URL>& baseURL) {
    auto& shared = sharedContext();
    shared.followConnectMapping();
    page_->awaitingStart = true;
    // GBytes copies the caller's data, which the delayed load needs. The shared pointer lets
    // copies of the callback hold the same buffer and frees it after the last.
    std::shared_ptr<GBytes> data(g_bytes_new(bytes.data(), bytes.size()), g_bytes_unref);
    std::string type = mimeType.empty() ? "text/html" : mimeType;
    std::string base = baseURL ? baseURL->absoluteString() : "about:blank";
    std::weak_ptr<Page> weak = page_;
    // Frames of the document may come from mapped hosts too.
    shared.mappedHosts->whenChecked([weak, data, type, encoding, base] {
        auto page = weak.lock();
        if (!page) return;
        page->beginOwnNavigation();
        webkit_web_view_load_bytes(page->view, data.get(), type.c_str(), encoding.empty() ? nullptr : encoding.c_str(),
                                   base.c_str());
    });
}

// An empty document goes through the ordinary path, so it replaces the page without asking the
// client.
void WebKitEngine::clear() { loadDocument({}, "text/html", "UTF-8", std::nullopt); }

void WebKitEngine::stopLoading() {
    // The flag comes before the stop, because stopping makes the engine report a cancelled load
    // that the client should not hear of. Clearing ownNavigation keeps a later link from being
    // taken for the stopped load.
    page_->awaitingStart = true;
    page_->ownNavigation = false;
    webkit_web_view_stop_loading(page_->view);
}

void WebKitEngine::setViewportSize(gfx::Size size) {
    if (size.width == page_->size.width && size.height == page_->size.height) return;
    page_->size = size;
    page_->resize();
}

void WebKitEngine::setDrawsBackground(bool draws) {
    if (draws == page_->drawsBackground) return;
    page_->drawsBackground = draws;
    // Alpha 0 lets what lies behind the view show through; the window itself paints nothing.
    GdkRGBA colour{1, 1, 1, draws ? 1.0 : 0.0};
    webkit_web_view_set_background_color(page_->view, &colour);
}

// The proposed width is ignored: the page scrolls inside its viewport, so the size to lay out is
// always the viewport's.
gfx::Size WebKitEngine::layout(double) { return page_->size; }

void WebKitEngine::draw(gfx::Context& context, const gfx::Rect&) {
    cairo_surface_t* surface = gtk_offscreen_window_get_surface(GTK_OFFSCREEN_WINDOW(page_->window));
    if (!surface) return;
    cairo_t* cr = context.cairo();
    cairo_save(cr);
    // The clip is set in points, before the scale. At scale 2 the 640-pixel-wide surface is then
    // drawn at half size and fills 320 points.
    cairo_rectangle(cr, 0, 0, page_->size.width, page_->size.height);
    cairo_clip(cr);
    cairo_scale(cr, 1 / page_->scale, 1 / page_->scale);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

std::string WebKitEngine::evaluateScript(const std::string& script) {
    std::string answer = page_->run(script, true);
    // The script may have changed the page, so the cached text is read again. The call blocks for
    // both scripts, each with its own time limit.
    page_->refreshText();
    return answer;
}

std::string WebKitEngine::documentHTML() const {
    return page_->run("document.documentElement ? document.documentElement.outerHTML : ''", true);
}

std::string WebKitEngine::documentText() const { return page_->text; }

void WebKitEngine::touch(ui::TouchPhase phase, gfx::Point point) {
    auto& p = *page_;
    switch (phase) {
        case ui::TouchPhase::Began:
            p.touchStart = p.touchLast = point;
            p.dragging = false;
            break;
        case ui::TouchPhase::Moved:
            // A move from (100, 100) to (103, 104) covers 5 points and stays a tap; (106, 108)
            // covers 10 and starts a drag. Once started, a drag remains one even if the finger
            // returns.
            if (!p.dragging && std::hypot(point.x - p.touchStart.x, point.y - p.touchStart.y) > kTapSlop) p.dragging = true;
            if (p.dragging) {
                // The page follows the finger.
                p.run("window.scrollBy(" + std::to_string(p.touchLast.x - point.x) + "," +
                          std::to_string(p.touchLast.y - point.y) + ")",
                      false);
                // Each scroll covers the way since the last one: a finger going from y 200 to 190
                // scrolls the page by 10. The first scroll includes the distance within the tap
                // limit, since touchLast has not moved until then.
                p.touchLast = point;
            }
            break;
        case ui::TouchPhase::Ended:
            // Only a touch that ends without a drag clicks; a cancelled one falls to the default
            // and does nothing.
            if (!p.dragging) p.click(point);
            break;
        default: break;
    }
}

void WebKitEngine::insertText(const std::string& text) {
    // A lone newline acts as the return key and submits the focused field's form. requestSubmit is
    // preferred because it runs validation and the page's submit handlers, which submit() skips.
    if (text == "\n") {
        page_->run("(function(){var f=document.activeElement&&document.activeElement.form;"
                   "if(f){if(f.requestSubmit)f.requestSubmit();else f.submit();}})()",
                   false);
        return;
    }
    // The JSON form is a quoted script string, so quotes, backslashes and line breaks in the text
    // stay text. The command inserts at the caret and replaces a selection.
    page_->run("document.execCommand('insertText', false, " + nlohmann::json(text).dump() + ")", false);
}

// Removes the selection, or the character before the caret when nothing is selected, without
// waiting for the page.
void WebKitEngine::deleteBackward() { page_->run("document.execCommand('delete', false, null)", false); }

}  // namespace host
