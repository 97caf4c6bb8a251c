/*
 * Checks where the accordion puts its titles and the open content, and what it tells scripts when
 * an entry is tapped or chosen. `place` puts an accordion into the touch scene and has a Lua
 * handler append the changes to a string. A tap or setCurrentIndex switches the open entry at
 * once, while the titles reach their new places over later frames, so tests run 150 ms before they
 * read settled positions.
 */
#include "ui/core/qz_accordion.h"

#include "engine/core/ref.h"
#include "tests/host/engine/actions/action_frames.h"
#include "tests/library/ui/core/plain_skin.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"
#include "ui/core/qz_accordion_item.h"
#include "ui/core/qz_button.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using support::runLua;

QZButton* title() {
    return QZButton::create(nullptr, support::plainSkin({80, 40}));
}

eng::Node* content(float height) {
    eng::Node* node = eng::Node::create();
    node->setContentSize({100, height});
    return node;
}

class Accordion : public support::TouchScene {
protected:
    void SetUp() override {
        support::useGLContext();
        TouchScene::SetUp();
    }
    void TearDown() override {
        // The Lua globals go before the scene does, and the collection makes Lua let go of the
        // accordion and of what the handler captured.
        runLua("accordion = nil changes = nil collectgarbage()");
        TouchScene::TearDown();
    }
    // At the origin of the scene, known to Lua as `accordion`, whose change handler appends
    // "last,current,titleYPos " to `changes`.
    QZAccordion* place(QZAccordion* accordion) {
        // The script finds the accordion by this tag in the running scene, so the tag is set and
        // the node added before the Lua code runs.
        accordion->setTag(4);
        director->getRunningScene()->addChild(accordion);
        runLua(R"(
            changes = ''
            accordion = tolua.cast(eng.Director:getInstance():getRunningScene():getChildByTag(4), 'QZAccordion')
            accordion:registerChangeScriptFunc(function(map)
                assert(map.self == accordion and map.tag == 4)
                changes = changes .. map.lastIndex .. ',' .. map.currentIndex .. ',' .. map.titleYPos .. ' '
            end))");
        return accordion;
    }
    // Three items of titles 40 high, the first two with contents 100 high, in 400 x 300, gap 10.
    QZAccordion* items(QZAccordionShowMode mode = QZAccordionShowMaxHeight) {
        // Held by RefPtr because a closed content has no parent, and the tests still look at it.
        titles = {title(), title(), title()};
        contents = {content(100), content(100)};
        return place(QZAccordion::create({400, 300},
                                         {QZAccordionItem::create(titles[0].get(), contents[0].get()),
                                          QZAccordionItem::create(titles[1].get(), contents[1].get()),
                                          QZAccordionItem::create(titles[2].get(), nullptr)},
                                         mode, 10, false));
    }
    float y(int index) const { return titles[static_cast<std::size_t>(index)]->getPosition().y; }

    std::vector<eng::RefPtr<QZButton>> titles;
    std::vector<eng::RefPtr<eng::Node>> contents;
};

TEST_F(Accordion, TheFirstLayoutOpensTheFirstItemBelowItsTitle) {
    QZAccordion* accordion = items();
    EXPECT_EQ(accordion->getCreateMode(), 0);
    // 300 less three titles of 40 and two gaps of 10 leaves 160. Title 0 spans 300 to 260, the
    // reserved space ends at 100, and after the gap title 1 spans 90 to 50, so its centre is 70.
    // The content, 100 high, hangs from 260 and has its centre at 210.
    EXPECT_EQ(accordion->getMaxContentHeight(), 160);
    EXPECT_EQ(titles[0]->getPosition(), (eng::Point{200, 280}));
    EXPECT_EQ(y(1), 70);
    EXPECT_EQ(y(2), 20);
    EXPECT_EQ(contents[0]->getParent(), accordion);
    EXPECT_EQ(contents[0]->getPosition(), (eng::Point{200, 210}));
    EXPECT_EQ(contents[1]->getParent(), nullptr);
    EXPECT_EQ(titles[0]->getCurrentState(), eng::Control::kHighlighted);
    EXPECT_EQ(accordion->getCurrentContent(), contents[1].get());
    // Scripts get the titles as a table from 1.
    EXPECT_EQ(runLua("local seen = '' for i, t in ipairs(accordion:getTitleVector()) do "
                     "seen = seen .. i .. ':' .. t:getPositionY() .. ' ' end return seen"),
              "1:280 2:70 3:20 ");
}

TEST_F(Accordion, ATapOnTheOpenTitleClosesItAndTheTitlesBelowMoveUp) {
    items();
    tap(200, 280);
    // The indices given to Lua count from 1, and equal ones mean that the open entry itself was
    // tapped. The position is the one before the move.
    EXPECT_EQ(runLua("return changes"), "1,1,280 ");
    EXPECT_EQ(contents[0]->getParent(), nullptr);
    EXPECT_EQ(titles[0]->getCurrentState(), eng::Control::kNormal);
    EXPECT_EQ(y(1), 70);
    // With nothing open, title 1 follows title 0 directly: 260 less the gap and half of 40 is 230,
    // and title 2 lies 50 lower.
    support::frames(1, 150ms);
    EXPECT_EQ(y(1), 230);
    EXPECT_EQ(y(2), 180);
    // A second tap opens it again.
    tap(200, 280);
    support::frames(1, 150ms);
    EXPECT_EQ(y(1), 70);
    EXPECT_TRUE(contents[0]->isVisible());
    EXPECT_EQ(contents[0]->getPosition(), (eng::Point{200, 210}));
}

TEST_F(Accordion, ATapOnAnotherTitleOpensItAndReportsWhereItStood) {
    QZAccordion* accordion = items();
    tap(200, 70);
    EXPECT_EQ(runLua("return changes"), "1,2,70 ");
    EXPECT_EQ(accordion->getCurrentIndexLua(), 2);
    // The content goes out of sight for the interval and comes back at its new place.
    EXPECT_EQ(contents[1]->getParent(), accordion);
    support::frames(1);
    EXPECT_FALSE(contents[1]->isVisible());
    support::frames(1, 150ms);
    EXPECT_TRUE(contents[1]->isVisible());
    EXPECT_EQ(y(1), 230);
    // Title 1 now ends at 210, so a content of 100 has its centre at 160. Title 2 comes back to
    // 20, since this mode reserves 160 below whichever title is open.
    EXPECT_EQ(contents[1]->getPosition(), (eng::Point{200, 160}));
    EXPECT_EQ(y(2), 20);
}

// Quick taps must neither add moves up nor leave a content hidden.
TEST_F(Accordion, TapsInTheMidstOfAMoveEndWhereTheLastOneSays) {
    QZAccordion* accordion = items();
    tap(200, 280);
    // Few enough frames to stop partway, so that the next tap has to turn round a move still
    // running.
    support::frames(4);
    ASSERT_GT(y(1), 70);
    ASSERT_LT(y(1), 230);
    tap(200, 280);
    support::frames(20);
    EXPECT_EQ(y(1), 70);
    EXPECT_EQ(y(2), 20);
    EXPECT_TRUE(contents[0]->isVisible());
    EXPECT_EQ(contents[0]->getPosition(), (eng::Point{200, 210}));

    // Entry 1 opens, closes while its content is out of sight, and opens again.
    tap(200, 70);
    // One frame hides the content but leaves the title under the point (200, 70), so the next tap
    // hits it again.
    support::frames(1);
    ASSERT_FALSE(contents[1]->isVisible());
    tap(200, 70);
    EXPECT_EQ(contents[1]->getParent(), nullptr);
    support::frames(1);
    tap(200, 70);
    support::frames(20);
    EXPECT_EQ(contents[1]->getParent(), accordion);
    EXPECT_TRUE(contents[1]->isVisible());
    EXPECT_EQ(contents[1]->getPosition(), (eng::Point{200, 160}));
    EXPECT_EQ(y(1), 230);
}

TEST_F(Accordion, AnOpenEntryOfNoContentReservesNothingInShowMode1) {
    QZAccordion* accordion = items(QZAccordionShowContentHeight);
    // Here just the open content's own 100 is reserved: 260 - 100 - 10 - 20 = 130.
    EXPECT_EQ(y(1), 130);
    accordion->setCurrentIndex(2);
    support::frames(1, 150ms);
    EXPECT_EQ(y(1), 230);
    EXPECT_EQ(y(2), 180);
    accordion->setCurrentIndex(0);
    support::frames(1, 150ms);
    // 300 - 40 - 100 - 2 gaps: the open content's own height.
    EXPECT_EQ(y(1), 130);
    EXPECT_EQ(y(2), 80);
    // Out of range, nothing.
    accordion->setCurrentIndex(5);
    accordion->setCurrentIndex(-1);
    // Title 2 stood at 80 when it was chosen. The calls with 5 and -1 add no entry.
    EXPECT_EQ(runLua("return changes"), "1,3,80 3,1,280 ");
}

TEST_F(Accordion, TitlesOnlyReportTapsUntilTheScriptHandsOverTheContent) {
    titles = {title(), title(), title()};
    QZAccordion* accordion =
        place(QZAccordion::create({400, 300}, {titles[0].get(), titles[1].get(), titles[2].get()},
                                  QZAccordionShowMaxHeight, 10, false));
    EXPECT_EQ(accordion->getCreateMode(), 1);
    tap(200, 150);
    EXPECT_EQ(runLua("return changes"), "");
    const eng::RefPtr<eng::Node> shown = content(100);
    accordion->setCurrentContent(shown.get());
    EXPECT_EQ(y(0), 280);
    EXPECT_EQ(shown->getPosition(), (eng::Point{200, 210}));
    tap(200, 70);
    EXPECT_EQ(runLua("return changes"), "1,2,70 ");
    support::frames(1, 150ms);
    EXPECT_EQ(y(1), 70);
    const eng::RefPtr<eng::Node> next = content(50);
    // The new content takes the place of the former, which leaves the accordion. Title 1 ends at
    // 210 and the content is 50 high, so its centre is 185.
    accordion->setCurrentContent(next.get());
    support::frames(1, 150ms);
    EXPECT_EQ(shown->getParent(), nullptr);
    EXPECT_EQ(y(1), 230);
    EXPECT_EQ(next->getPosition(), (eng::Point{200, 185}));
}

// A script may put the accordion inside a content of its own: that content is then shown as none,
// and stays where it is, in either mode.
TEST_F(Accordion, AContentThatHoldsTheAccordionStaysWhereItIs) {
    const eng::RefPtr<eng::Node> holder = content(100);
    titles = {title(), title()};
    auto* accordion = QZAccordion::create({400, 300},
                                          {QZAccordionItem::create(titles[0].get(), nullptr),
                                           QZAccordionItem::create(titles[1].get(), holder.get())},
                                          QZAccordionShowMaxHeight, 10, false);
    director->getRunningScene()->addChild(holder.get());
    holder->addChild(accordion);
    // Entry 0 is open without a content, yet this mode reserves 300 - 2 * 40 - 10 = 210 for it,
    // which puts title 1 at 260 - 210 - 10 - 20 = 20.
    tap(200, 20);
    EXPECT_EQ(accordion->getCurrentIndex(), 1);
    EXPECT_EQ(titles[1]->getCurrentState(), eng::Control::kHighlighted);
    // Choosing the open entry again closes it, as a tap does.
    accordion->setCurrentIndex(1);
    EXPECT_EQ(titles[1]->getCurrentState(), eng::Control::kNormal);
    // Adding the holder to the accordion would make a node its own ancestor, so both parents must
    // stay as they were.
    EXPECT_EQ(holder->getParent(), director->getRunningScene());
    EXPECT_EQ(accordion->getParent(), holder.get());

    const eng::RefPtr<QZButton> lone(title());
    auto* bare = QZAccordion::create({400, 300}, {lone.get()}, QZAccordionShowMaxHeight, 10, false);
    holder->addChild(bare);
    bare->setCurrentContent(holder.get());
    EXPECT_EQ(lone->getCurrentState(), eng::Control::kHighlighted);
    EXPECT_EQ(holder->getParent(), director->getRunningScene());
}

TEST_F(Accordion, OneMadeByNewIsSafeToCall) {
    // Made by `new` and not `create`, these objects have been given no titles or contents. Lua's
    // index 1 is 0 inside, and -2147483648 is the lowest 32-bit int, from which 1 cannot be
    // subtracted. The result joins 0 titles, index 1, a nil title and the tags 7 and 0.
    EXPECT_EQ(runLua(R"(
        local bare = QZAccordion:new()
        bare:setCurrentIndexLua(1)
        bare:setCurrentIndexLua(-2147483648)
        bare:setCurrentContent(eng.Node:create())
        bare:setCurrentContent(nil)
        bare:registerChangeScriptFunc(function() end)
        local item = QZAccordionItem:new()
        item:setTag(7)
        return #bare:getTitleVector() .. bare:getCurrentIndexLua() .. tostring(item:getTitle()) ..
            item:getTag() .. QZAccordionItem:create(nil, nil):getTag())"),
              "01nil70");
}

} // namespace
