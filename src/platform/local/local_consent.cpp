/*
 * Answers consent requests from a script, a stored answer or the settings, and draws the form that
 * asks the player. The status decides what happens: the form goes up only when an update has set
 * it to Required, so the update must have answered first. A form counts as up exactly while its
 * completion callback is held in formDone_; the drawn card, a button press and a scripted press
 * all work from that one state. An accept or decline is stored before the caller hears of it
 * through the frame queue.
 */
#include "platform/local/local_consent.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "platform/clock.h"
#include "platform/local/local_ad_colors.h"

namespace platform::local {

namespace {
constexpr std::string_view kLogFile = "adverts.jsonl";
// Written to the log only: callers get an error text instead, and a success is logged as code 0.
constexpr int kUpdateFailed = 2, kFormFailed = 7;

const char* updateName(ConsentUpdate u) {
    switch (u) {
        case ConsentUpdate::Error:
            return "error";
        case ConsentUpdate::Allow:
            return "allow";
        case ConsentUpdate::Form:
            return "form";
    }
    // Reached only by a value outside the enum. The switch has no default case, so a compiler that
    // checks switches can point out an enumerator added later.
    return "?";
}
const char* answerName(FormAnswer a) {
    switch (a) {
        case FormAnswer::Accept:
            return "accept";
        case FormAnswer::Decline:
            return "decline";
        case FormAnswer::Error:
            return "error";
    }
    return "?";
}
const char* geographyName(DebugGeography g) {
    switch (g) {
        case DebugGeography::Disabled:
            return "disabled";
        case DebugGeography::EEA:
            return "eea";
        case DebugGeography::NotEEA:
            return "not_eea";
        case DebugGeography::RegulatedUSState:
            return "regulated_us_state";
        case DebugGeography::Other:
            return "other";
    }
    return "?";
}
}  // namespace

// The log path is built from settings_, since the parameter has been moved from by then. This
// relies on settings_ being declared before log_ in the class. An empty data folder leaves the
// status Unknown.
LocalConsent::LocalConsent(engine::World& world, LocalConsentSettings settings)
    : world_(world),
      settings_(std::move(settings)),
      log_(settings_.dataFolder.empty() ? std::filesystem::path() : settings_.dataFolder / kLogFile),
      queue_(world) {
    if (settings_.dataFolder.empty()) return;
    std::ifstream in(settings_.dataFolder / kAnswerFile);
    // No file simply means no answer yet, so nothing is logged.
    if (!in) return;
    // The false turns parse exceptions off: broken text gives a discarded value, which is no
    // object and so ends in the warning below.
    nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
    auto it = stored.is_object() ? stored.find("answer") : stored.end();
    // Only the two exact words count. {"answer": "accepted"} gives Obtained with consent;
    // {"answer": true} is warned about and leaves the status Unknown.
    if (it != stored.end() && it->is_string() && (*it == "accepted" || *it == "declined")) {
        answer_ = *it == "accepted";
        status_ = ConsentStatus::Obtained;
    } else {
        engine::log::warn("{} is not a stored consent answer; the player is asked again",
                          (settings_.dataFolder / kAnswerFile).string());
    }
}

LocalConsent& LocalConsent::install(engine::World& world, LocalConsentSettings settings) {
    return static_cast<LocalConsent&>(
        ConsentService::install(world, std::make_unique<LocalConsent>(world, std::move(settings))));
}

LocalConsent* LocalConsent::of(const engine::World& world) {
    // Null when the world's consent service is of another class, so callers must check.
    return dynamic_cast<LocalConsent*>(ConsentService::of(world));
}

void LocalConsent::record(std::string_view op, nlohmann::json detail) {
    log_.append(callLine(queue_.frame(), MonotonicClock::of(world_).seconds(),
                         {{"kind", "consent"}, {"op", op}}, detail));
}

void LocalConsent::store() {
    if (settings_.dataFolder.empty()) return;
    std::filesystem::path file = settings_.dataFolder / kAnswerFile;
    std::ofstream out(file, std::ios::trunc);
    if (answer_) out << nlohmann::json{{"answer", *answer_ ? "accepted" : "declined"}}.dump() << '\n';
    // A failed open also shows up here, as it puts the stream in a failed state. The answer in
    // memory stands either way.
    if (!out) engine::log::error("cannot write {}; the consent answer lasts only this run", file.string());
}

void LocalConsent::requestConsentInfoUpdate(const ConsentRequest& request, Done done) {
    record("update", {{"under_age", request.tagForUnderAgeOfConsent},
                      {"geography", geographyName(request.debugGeography)},
                      {"test_devices", request.testDeviceHashedIds}});
    // The outcome is fixed when the request is made, not when its answer is delivered.
    ConsentUpdate outcome =
        answer_ ? ConsentUpdate::Allow : (settings_.headless ? ConsentUpdate::Allow : ConsentUpdate::Form);
    double seconds = settings_.answerSeconds;
    // A script entry beats even a stored answer and is used up by one request. An entry of (Error,
    // -1) fails after the usual answerSeconds; (Error, 0) replaces that delay with zero.
    if (!updateScript_.empty()) {
        outcome = updateScript_.front().first;
        if (updateScript_.front().second >= 0) seconds = updateScript_.front().second;
        updateScript_.pop_front();
    }
    queue_.after(seconds, [this, outcome, done = std::move(done)] {
        std::optional<std::string> error;
        switch (outcome) {
            // The status is left as it was, so a player whose answer was stored stays Obtained and
            // can still get adverts after a failed update.
            case ConsentUpdate::Error:
                error = "Consent information could not be updated (no connection)";
                break;
            case ConsentUpdate::Allow:
                // Obtained must not turn into NotRequired: consentGiven() is true for NotRequired,
                // so a player who declined would then count as consenting.
                if (status_ != ConsentStatus::Obtained) status_ = ConsentStatus::NotRequired;
                break;
            case ConsentUpdate::Form:
                // Asked again (say, the policy changed): the earlier answer no longer counts.
                answer_.reset();
                status_ = ConsentStatus::Required;
                break;
        }
        record("update_answer", {{"outcome", updateName(outcome)},
                                 {"status", consentStatusName(status_)},
                                 {"code", error ? kUpdateFailed : 0}});
        // Called last, so the status is settled and logged when the caller reads it.
        if (done) done(error);
    });
}

void LocalConsent::loadAndShowConsentFormIfRequired(Done done) {
    // A call made while a form is up does not replace the waiting callback. It gets its own answer
    // without an error, even though the player has not chosen yet.
    if (status_ != ConsentStatus::Required || formDone_) {
        record("form_not_required", {{"status", consentStatusName(status_)}, {"form_up", bool(formDone_)}});
        queue_.later([done = std::move(done)] {
            if (done) done(std::nullopt);
        });
        return;
    }
    // An empty callback is swapped for one that does nothing, because a held callback is what
    // marks the form as up. It also lets finishForm() call it without a check.
    formDone_ = done ? std::move(done) : Done([](const std::optional<std::string>&) {});
    // Ties a delayed scripted press to this form. Say form 1 has a press due at 0.5 s, the player
    // answers at 0.2 s and form 2 opens at 0.3 s: at 0.5 s the id is 1 but formId_ is 2, so the
    // press is dropped.
    uint64_t id = ++formId_;
    record("show_form");
    if (!formScript_.empty()) {
        FormAnswer scripted = formScript_.front().first;
        double seconds = formScript_.front().second;
        formScript_.pop_front();
        queue_.after(seconds, [this, id, scripted] {
            if (formDone_ && formId_ == id) finishForm(scripted);
        });
    }
}

bool LocalConsent::answer(bool accept) {
    if (!formDone_) return false;
    finishForm(accept ? FormAnswer::Accept : FormAnswer::Decline);
    return true;
}

// Ends the form for both buttons and scripted presses. The caller must have checked that a form is
// up.
void LocalConsent::finishForm(FormAnswer given) {
    Done done = std::move(formDone_);
    // Moving from a callable need not empty it, so this explicit null is what takes the form down.
    formDone_ = nullptr;
    std::optional<std::string> error;
    // An error stores nothing and leaves the status alone, so the form can be asked for again.
    if (given == FormAnswer::Error) {
        error = "The consent form could not be shown";
    } else {
        answer_ = given == FormAnswer::Accept;
        status_ = ConsentStatus::Obtained;
        store();
    }
    record("form_answer", {{"answer", answerName(given)},
                           {"status", consentStatusName(status_)},
                           {"code", error ? kFormFailed : 0}});
    queue_.later([done = std::move(done), error] { done(error); });
}

bool LocalConsent::canRequestAds() const {
    return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired;
}

// NotRequired counts as consent though no answer is held. Unknown and Required give false. After a
// decline this is false while canRequestAds() is true.
bool LocalConsent::consentGiven() const {
    if (status_ == ConsentStatus::NotRequired) return true;
    return status_ == ConsentStatus::Obtained && answer_.value_or(false);
}

void LocalConsent::scriptUpdate(ConsentUpdate outcome, double seconds) {
    updateScript_.emplace_back(outcome, seconds);
}

void LocalConsent::scriptForm(FormAnswer answer, double seconds) {
    formScript_.emplace_back(answer, seconds);
}

// Clears the answer, its file and the status. Queued script entries and a form that is already up
// stay as they are.
void LocalConsent::reset() {
    answer_.reset();
    status_ = ConsentStatus::Unknown;
    if (!settings_.dataFolder.empty()) {
        // With an error code, remove() does not throw on a file system error, and a missing file
        // is no error at all.
        std::error_code ec;
        std::filesystem::remove(settings_.dataFolder / kAnswerFile, ec);
    }
    record("reset");
}

std::string LocalConsent::stateLine() const {
    return fmt::format("status {} can_request_ads {} consent {} form {}", consentStatusName(status_),
                       canRequestAds(), consentGiven(), formUp() ? "up" : "none");
}

// ---------------------------------------------------------------------------------------------
// The form

namespace {

using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

engine::Object& element(engine::World& world, const char* name, engine::Object& parent) {
    engine::Object& o = world.createObject(name, &parent);
    o.addComponent<RectTransform>();
    return o;
}

// Places text from the parent's top centre, so y runs negative downwards: on the 1120 high card
// the title sits at -110 and the footer at -700.
Text& text(engine::World& world, const char* name, engine::Object& parent, float size, glm::vec2 at,
           glm::vec2 box, const char* words) {
    engine::Object& o = element(world, name, parent);
    o.getComponent<RectTransform>()->place({0.5f, 1}, box, at);
    Text& t = o.addComponent<Text>();
    t.fontSize = size;
    t.color = ad_colors::Ink;
    t.text = words;
    return t;
}

engine::ui::Button& button(engine::World& world, const char* name, engine::Object& parent, glm::vec2 at,
                           engine::ui::ButtonColor color, bool accept) {
    engine::Object& o = element(world, name, parent);
    o.getComponent<RectTransform>()->place({0.5f, 0}, {340, 150}, at);
    auto& b = o.addComponent<engine::ui::Button>();
    b.color = color;
    // The object's name is also the words on the button, so renaming one changes the other.
    b.label = name;
    b.labelSize = 60;
    // The service is looked up at each press instead of being held, so a press does nothing if the
    // world has no LocalConsent by then.
    engine::World* w = &world;
    b.onClick.bind([w, accept] {
        if (LocalConsent* consent = LocalConsent::of(*w)) consent->answer(accept);
    });
    return b;
}

}  // namespace

LocalConsentForm::LocalConsentForm(engine::World& world) : world_(world) {
    engine::Object& root = world_.createObject("ConsentForm");
    // The form is built once and has to outlive scene changes.
    world_.dontDestroyOnLoad(root);
    root.addComponent<engine::ui::Canvas>().sortOrder = kSortOrder;
    form_ = &root;

    engine::Object& screen = element(world_, "Backdrop", root);
    screen.getComponent<RectTransform>()->stretch();
    Image& backdrop = screen.addComponent<Image>();  // swallows every tap under the form
    backdrop.shape = engine::ui::ShapeKind::Rect;
    backdrop.color = ad_colors::Backdrop;

    engine::Object& card = element(world_, "Card", screen);
    card.getComponent<RectTransform>()->place({0.5f, 0.5f}, {900, 1120});
    Image& face = card.addComponent<Image>();
    face.color = ad_colors::BannerTop;
    face.colorBottom = ad_colors::BannerFoot;
    face.lipColor = ad_colors::CardLip;
    face.lipHeight = 22;
    face.cornerRadius = 56;
    face.shadow = 30;

    text(world_, "Title", card, 76, {0, -110}, {820, 120}, "Ardentfall asks for\nyour consent");
    text(world_, "Body", card, 44, {0, -320}, {800, 380},
         "We and our advert partners would like\nto use your device's data to show\n"
         "adverts chosen for you and to measure\nthem. You can say no: you will still\n"
         "see adverts, just not chosen for you.");
    text(world_, "Footer", card, 36, {0, -700}, {800, 120}, "Your answer is kept on this device.");
    // The buttons are 340 wide and their positions 380 apart, which leaves a gap of 40 between
    // them.
    button(world_, "Accept", card, {-190, 90}, engine::ui::ButtonColor::Green, true);
    button(world_, "Decline", card, {190, 90}, engine::ui::ButtonColor::Blue, false);

    // Starts hidden; the hook shows it once the service has a form up.
    root.setActive(false);
    layoutHook_ = world_.addHook(engine::Phase::Layout, [this] { refresh(); });
}

// The hook captures this, so it must not outlive the object.
LocalConsentForm::~LocalConsentForm() { world_.removeHook(layoutHook_); }

LocalConsentForm& LocalConsentForm::install(engine::World& world) {
    return world.addService(std::make_unique<LocalConsentForm>(world));
}

// Follows the service's state in each Layout phase, so the service needs no link to the drawing.
// The root may be gone, and without a LocalConsent the form is hidden. setActive() is called only
// on a change.
void LocalConsentForm::refresh() {
    engine::Object* root = form_.get();
    if (!root) return;
    LocalConsent* consent = LocalConsent::of(world_);
    bool up = consent && consent->formUp();
    if (root->activeSelf() != up) root->setActive(up);
}

}  // namespace platform::local
