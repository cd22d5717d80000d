/*
 * Builds the home screen's upgrade cards in two variants: number, fire rate and range for the
 * shooting run, or number and income for the runner. Both take the same card, level pill and pair
 * of price faces, and hang them on the hub's MainMenu, which must exist by then. Clicks go to the
 * object that owns the upgrade, and that object or the hub receives pointers to the labels and
 * bars. Each card's button also joins the hub's MainMenuAll_Btns.
 */
#include "content/panels/upgrade_shop.h"

#include "content/art/palette.h"
#include "content/panels/ui_build.h"
#include "engine/core/log.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/icons.h"
#include "game/run/player/number_player.h"
#include "game/runner/runner_number.h"
#include "game/runner/runner_upgrades.h"
#include "game/shell/game_manager.h"

namespace content {

namespace eui = engine::ui;
using engine::Object;
using engine::Ref;
using engine::World;
using game::Priceshandler;

// --- The cards ---

namespace {

// Carries the pieces of a fresh card to the function that fills it in. The pointers are not
// owning: the objects belong to the world.
struct Card {
    eui::Button* button;
    Object* middle;  ///< the row under the title
};

// `x` is the card's centre, measured from the middle of the menu. With a width of 330, cards at
// -345, 0 and 345 leave gaps of 15 and reach 510 to each side, inside the screen's 540. The
// button's own label stays empty because the title is a separate label at the top.
Card card(World& w, const char* name, Object& menu, float x, eui::ButtonColor color, const char* title) {
    // 300 high, its foot 25 above the banner's 170.
    auto& b = ui::button(w, name, menu, {0.5f, 0}, {x, 345}, {330, 300}, color, "");
    b.cornerRadius = 48;
    ui::label(w, "Title", b.object(), {0.5f, 1}, {0, -18}, {310, 60}, title, 46);
    // Measured from the card's middle, this row covers 55 to -35, between the title (132 to 72)
    // and the price bar (-38 to -116). A taller row would touch the price.
    Object& middle = ui::element(w, "Middle", b.object(), {0.5f, 0.5f}, {300, 90}, {0, 10});
    return {&b, &middle};
}

/// The darker pill of the middle row, holding a caption and its value label.
eui::Text& levelPill(World& w, Object& middle, const char* caption, palette::Color shade) {
    Object& pill = ui::element(w, "LevelPill", middle, {1, 0.5f}, {136, 64}, {-8, 0});
    pill.getComponent<eui::RectTransform>()->pivot = {1, 0.5f};
    auto& face = pill.addComponent<eui::Image>();
    face.color = shade.withAlpha(0.45f);
    face.cornerRadius = 32;
    face.raycastTarget = false;
    // With a caption, the two labels move 30 to either side of the middle and the value gets 68 of
    // width. Without one (null), the value is centred and may use 120 of the pill's 136.
    float shift = caption ? 30.0f : 0.0f;
    if (caption)
        ui::label(w, "Caption", pill, {0.5f, 0.5f}, {-shift, 0}, {60, 56}, caption, 34).outlineWidth = 0;
    auto& value = ui::fitWidth(
        ui::label(w, "Value", pill, {0.5f, 0.5f}, {shift, 0}, {caption ? 68.0f : 120.0f, 56}, "1", 40));
    value.outlineWidth = 0;
    return value;
}

/// The two faces of the price: a white pill with the cash when it can be paid, a green one with
/// the video mark when an advert pays instead. Returns {price bar, free bar} and the price label.
std::pair<Object*, Object*> priceFaces(World& w, Object& card, eui::Text*& price) {
    Object& bar = ui::element(w, "PriceBar", card, {0.5f, 0}, {270, 78}, {0, 34});
    auto& pill = bar.addComponent<eui::Image>();
    pill.color = palette::White;
    pill.colorBottom = palette::Frost;
    pill.cornerRadius = 39;
    pill.raycastTarget = false;
    // The banknote covers 16 to 92 from the bar's left edge and the price 97 to 257 of its 270, so
    // a longer price has to shrink through fitWidth.
    auto& note =
        ui::label(w, "Cash", bar, {0, 0.5f}, {16, 0}, {76, 76}, eui::encodeUtf8(eui::icons::Payments), 60);
    note.color = palette::Green.bottom;
    note.outlineWidth = 5;
    // Right of the banknote and clear of it, however long the price.
    price = &ui::fitWidth(ui::label(w, "Price", bar, {0.5f, 0.5f}, {42, 0}, {160, 64}, "0", 50));
    price->color = palette::Navy;
    price->outlineWidth = 0;
    // Same place and size as the price bar, so exactly one of the two should be active. The price
    // bar is the one showing at the start.
    Object& free = ui::element(w, "FreeBar", card, {0.5f, 0}, {270, 78}, {0, 34});
    auto& green = free.addComponent<eui::Image>();
    green.color = palette::Green.top;
    green.colorBottom = palette::Green.bottom;
    green.lipHeight = 6;
    green.lipColor = palette::Green.lip;
    green.cornerRadius = 39;
    green.raycastTarget = false;
    ui::label(w, "Video", free, {0.5f, 0.5f}, {-70, 0}, {80, 70}, eui::encodeUtf8(eui::icons::Videocam), 56);
    ui::label(w, "Free", free, {0.5f, 0.5f}, {30, 0}, {150, 64}, "FREE", 48);
    free.setActive(false);
    return {&bar, &free};
}

eui::Text& bigIcon(World& w, Object& middle, char32_t icon) {
    auto& t = ui::label(w, "Icon", middle, {0, 0.5f}, {20, 0}, {100, 90}, eui::encodeUtf8(icon), 80);
    t.outlineWidth = 8;
    return t;
}

void numberCard(World& w, Object& menu, game::GameManager& hub, game::NumberPlayer& player) {
    Card c = card(w, "BaseNum_Btn", menu, -345, eui::ButtonColor::Blue, "NUMBER");
    c.button->onClick.bind([p = Ref(player)] {
        if (p) p->OnClickNumberIncrease();
    });
    ui::label(w, "Plus", *c.middle, {0, 0.5f}, {10, 0}, {112, 90}, "+1", 70);
    // No caption here, so the number gets the full width of the pill.
    player.PlayerValueText = &levelPill(w, *c.middle, nullptr, palette::Blue.lip);
    // Filled by priceFaces through its reference parameter, so it may be read only after that
    // call.
    eui::Text* price = nullptr;
    auto [bar, free] = priceFaces(w, c.button->object(), price);
    player.PlayerNumPriceText = price;
    player.PriceBar = bar;
    player.FreeBar = free;
    hub.MainMenuAll_Btns.push_back(Ref<game::Button>(*c.button));
}

void shopCards(World& w, Object& menu, game::GameManager& hub, game::NumberPlayer& player) {
    // One component on the menu serves both the fire rate and the range card, and both click
    // handlers hold a Ref to it.
    auto& shop = menu.addComponent<Priceshandler>();
    // Read once, at build time, so the hub's shootController has to be set before this row is
    // built.
    shop.shootController = hub.shootController;
    Ref<Priceshandler> self(shop);
    Card rate = card(w, "FireRate_Btn", menu, 0, eui::ButtonColor::Orange, "FIRE RATE");
    rate.button->onClick.bind([self] {
        if (self) self->OnClickFireRateIncrease();
    });
    bigIcon(w, *rate.middle, eui::icons::Bolt);
    shop.FireRateLevelText = &levelPill(w, *rate.middle, "LV", palette::Gold.lip);
    eui::Text* ratePrice = nullptr;
    auto [rateBar, rateFree] = priceFaces(w, rate.button->object(), ratePrice);
    shop.FireRatePriceText = ratePrice;
    shop.FireRatePriceBar = rateBar;
    shop.FireRateFreeBar = rateFree;
    Card range = card(w, "FireRange_Btn", menu, 345, eui::ButtonColor::Purple, "RANGE");
    range.button->onClick.bind([self] {
        if (self) self->OnClickFireRangeIncrease();
    });
    bigIcon(w, *range.middle, eui::icons::GpsFixed);
    shop.FireRangeLevelText = &levelPill(w, *range.middle, "LV", palette::Purple.lip);
    eui::Text* rangePrice = nullptr;
    auto [rangeBar, rangeFree] = priceFaces(w, range.button->object(), rangePrice);
    shop.FireRangePriceText = rangePrice;
    shop.RangePriceBar = rangeBar;
    shop.RangeFreeBar = rangeFree;
    // The player also gets the price faces of the other two cards, beside its own PriceBar and
    // FreeBar. The line has to follow both priceFaces calls, which create the bars. The order is
    // the range pair, then the fire rate pair, with the paid face first in each.
    player.Prices = {shop.RangePriceBar, shop.RangeFreeBar, shop.FireRatePriceBar, shop.FireRateFreeBar};
    hub.MainMenuAll_Btns.push_back(Ref<game::Button>(*rate.button));
    hub.MainMenuAll_Btns.push_back(Ref<game::Button>(*range.button));
}

/// The runner card's middle row: the value now, an arrow, and the value after the upgrade in the
/// darker pill. Returns {now, next}.
std::pair<eui::Text*, eui::Text*> nowAndNext(World& w, Object& middle, palette::Color shade) {
    // Within the row's 300, the present value covers 4 to 108, the arrow 110 to 150 and the pill
    // 156 to 292. The spaces are narrow, so both values go through fitWidth.
    auto& now = ui::fitWidth(ui::label(w, "Current", middle, {0, 0.5f}, {4, 0}, {104, 80}, "1", 60));
    ui::label(w, "Arrow", middle, {0.5f, 0.5f}, {-20, 0}, {40, 50}, eui::encodeUtf8(eui::icons::PlayArrow),
              42)
        .outlineWidth = 5;
    return {&now, &levelPill(w, middle, nullptr, shade)};
}

// Builds either runner card; `income` selects the click action, the pill's shade and the set of
// fields that receive the labels and bars.
Object& runnerCard(World& w, Object& menu, game::GameManager& hub, float x, eui::ButtonColor color,
                   const char* name, const char* title, bool income, game::Number& runner) {
    Card c = card(w, name, menu, x, color, title);
    c.button->onClick.bind([n = Ref(runner), income] {
        if (!n) return;
        if (income)
            n->OnClickIncoMe();
        else
            n->NumBerIncreaseBtn();
    });
    // The two flags are opposites, so exactly one is set on each card. IsCash marks the number
    // card, not the income one.
    auto& availability = c.button->object().addComponent<game::CheckIsRewardedAvaliable>();
    availability.IsIncome = income;
    availability.IsCash = !income;
    auto [now, next] = nowAndNext(w, *c.middle, income ? palette::Green.lip : palette::Blue.lip);
    eui::Text* price = nullptr;
    auto [bar, free] = priceFaces(w, c.button->object(), price);
    // The owners are split: the values and bars go to the hub, the price label to the runner.
    // Filling the wrong set would leave one card's fields empty and overwrite the other's.
    if (income) {
        hub.CurrentNoTextIncome = now;
        hub.GreaterNoTextIncome = next;
        hub.PriceBaIncomer = bar;
        hub.FreeBarIncome = free;
        runner.IncreseIncomePriceText = price;
    } else {
        hub.CurrentNoText = now;
        hub.GreaterNoText = next;
        hub.PriceBar = bar;
        hub.FreeBar = free;
        runner.IncreseNumberPriceText = price;
    }
    hub.MainMenuAll_Btns.push_back(Ref<game::Button>(*c.button));
    return c.button->object();
}

}  // namespace

std::vector<Object*> buildRunnerUpgradeRow(World& w, game::GameManager& hub, game::Number& runner) {
    // Without a main menu there is nothing to hang the cards on, and the caller gets an empty
    // list. Otherwise it holds the number card first and the income card second; at -300 and 300
    // they leave 270 free in the middle.
    if (!hub.MainMenu) return {};
    Object& menu = *hub.MainMenu;
    // One card each side of the runner, which stands on the home screen between them.
    return {
        &runnerCard(w, menu, hub, -300, eui::ButtonColor::Blue, "RunnerNumber_Btn", "NUMBER", false, runner),
        &runnerCard(w, menu, hub, 300, eui::ButtonColor::Green, "RunnerIncome_Btn", "INCOME", true, runner)};
}

void buildUpgradeRow(World& w, game::GameManager& hub, game::NumberPlayer& player) {
    FAIL_NULL(hub.MainMenu.get());
    Object& menu = *hub.MainMenu;
    // The number card is built first, so the hub's button list gets the cards in their order on
    // screen: number, fire rate, range.
    numberCard(w, menu, hub, player);
    shopCards(w, menu, hub, player);
}

}  // namespace content
