#pragma once
// The local consent form service: our stand-in for the phone's consent form, so that the consent
// scene's every path runs here. It keeps the player's answer in consent.json beside the store (a
// returning player is not asked again) and writes each request and answer to adverts.jsonl.
//
// How an update answers: scripted (error, allow, form), else by what it knows: a stored answer
// stands; without one, in a window the form is required and headless it is not (a region where
// nobody is asked), so headless runs boot without a player. The form is drawn by the game over
// every scene (LocalConsentForm), with Accept and Decline; headless a scripted answer presses one.
// Accept consents; Decline refuses personalised adverts, and adverts may still be requested.
// Every answer reaches the caller through the frame queue, in a later frame.

#include <deque>
#include <filesystem>
#include <optional>

#include "platform/consent.h"
#include "platform/local/frame_queue.h"
#include "platform/local/jsonl_file.h"

namespace platform::local {

enum class ConsentUpdate { Error, Allow, Form };
enum class FormAnswer { Accept, Decline, Error };

struct LocalConsentSettings {
    std::filesystem::path dataFolder;  ///< consent.json and adverts.jsonl; empty: nothing kept
    bool headless = false;
    double answerSeconds = 0.1;  ///< an update answers this long after the request
};

class LocalConsent : public ConsentService {
public:
    static constexpr std::string_view kAnswerFile = "consent.json";

    LocalConsent(engine::World& world, LocalConsentSettings settings);
    static LocalConsent& install(engine::World& world, LocalConsentSettings settings);
    static LocalConsent* of(const engine::World& world);

    // --- ConsentService ---
    void requestConsentInfoUpdate(const ConsentRequest& request, Done done) override;
    void loadAndShowConsentFormIfRequired(Done done) override;
    bool canRequestAds() const override;
    ConsentStatus consentStatus() const override { return status_; }
    bool consentGiven() const override;

    // --- Script: each entry serves the next request; `seconds` delays its answer ---
    void scriptUpdate(ConsentUpdate outcome, double seconds = -1);
    /// Presses a button of the next form (or answers it with an error) `seconds` after it shows.
    void scriptForm(FormAnswer answer, double seconds = 0.5);
    /// Forgets the stored answer, as a fresh install would.
    void reset();

    // --- The player's side ---
    bool formUp() const { return bool(formDone_); }
    /// Presses Accept or Decline; false while no form is up.
    bool answer(bool accept);
    std::string stateLine() const;

private:
    void finishForm(FormAnswer answer);
    void record(std::string_view op, nlohmann::json detail = {});
    void store();

    engine::World& world_;
    LocalConsentSettings settings_;
    JsonlFile log_;
    FrameQueue queue_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    std::optional<bool> answer_;  ///< the player's stored answer: true accepted
    std::deque<std::pair<ConsentUpdate, double>> updateScript_;
    std::deque<std::pair<FormAnswer, double>> formScript_;
    Done formDone_;
    uint64_t formId_ = 0;
};

/// The consent form as the game draws it: a card over every scene with the question and two
/// buttons ("Accept", "Decline"), shown while the service has a form up.
class LocalConsentForm : public engine::Service {
public:
    static constexpr int kSortOrder = 10001;  ///< over the game and the advert overlay
    explicit LocalConsentForm(engine::World& world);
    ~LocalConsentForm() override;
    static LocalConsentForm& install(engine::World& world);
    static LocalConsentForm* of(const engine::World& world) { return world.service<LocalConsentForm>(); }
    void refresh();
    engine::Object* form() const { return form_.get(); }

private:
    engine::World& world_;
    int layoutHook_ = 0;
    engine::Ref<engine::Object> form_;
};

}  // namespace platform::local
