#include "luabind/component_adapt_lists.h"

#include "engine/script/module.h"
#include "ui/lists/qz_adapt_list.h"
#include "ui/lists/qz_adapt_list_container.h"

void addQZAdaptListContainerDelegate(eng::Module& module) {
    module.baseType<eng::ScrollViewDelegate>("eng.ScrollViewDelegate");
    module.type<QZAdaptListContainerDelegate, eng::ScrollViewDelegate>("QZAdaptListContainerDelegate")
        .method("AdaptListCellTouched", &QZAdaptListContainerDelegate::AdaptListCellTouched);
}

void addQZAdaptListContainer(eng::Module& module) {
    using Container = QZAdaptListContainer;
    using Source = QZAdaptListContainerDataSource;
    using Made = Container* (*)(Source*, const eng::Size&, bool);
    using MadeOnto = Container* (*)(Source*, const eng::Size&, eng::Node*, bool);
    module.type<Container, eng::ScrollView>("QZAdaptListContainer")
        .method("handleMoveLogic", &Container::handleMoveLogic)
        .method("getCellAdaptStage", &Container::getCellAdaptStage)
        .method("unregisterItemCreateFunc", &Container::unregisterItemCreateFunc)
        .method("__IndexFromOffset", &Container::__IndexFromOffset)
        .method("__offsetFromIndex", &Container::__offsetFromIndex)
        .method("getDataSource", &Container::getDataSource)
        .method("handlePressLogic", &Container::handlePressLogic)
        .method("_IndexFromOffset", &Container::_IndexFromOffset)
        .method("setValid", &Container::setValid)
        .method("updateCellAtIndex", &Container::updateCellAtIndex)
        .method("initWithViewSize", &Container::initWithViewSize, static_cast<eng::Node*>(nullptr))
        .takesNil(eng::forArgument(2))
        .method("setIsOnTop", &Container::setIsOnTop)
        .method("setCellAdaptStage", &Container::setCellAdaptStage)
        .method("scrollViewLocationVerification", &Container::scrollViewLocationVerification)
        .method("setShieldTouchOutOfView", &Container::setShieldTouchOutOfView)
        .method("reloadData", &Container::reloadData)
        .method("scrollViewDidZoom", &Container::scrollViewDidZoom)
        .method("_addCellIfNecessary", &Container::_addCellIfNecessary)
        .method("dequeueCell", &Container::dequeueCell)
        .method("isValid", &Container::isValid)
        .method("getInShowCells", &Container::getInShowCells)
        .method("checkChildInfo", &Container::checkChildInfo)
        .method("setDelegate", &Container::setDelegate)
        .takesNil(eng::forArgument(1))
        .method("scrollViewDidScroll", &Container::scrollViewDidScroll)
        .takesNil(eng::forArgument(1))
        .method("_offsetFromIndex", &Container::_offsetFromIndex)
        .method("getDelegate", &Container::getDelegate)
        .method("getIsOnTop", &Container::getIsOnTop)
        .method("interceptTouchEvent", &Container::interceptTouchEvent)
        .method("unregisterInShowCellsFunc", &Container::unregisterInShowCellsFunc)
        .method("setIsAdaptCell", &Container::setIsAdaptCell)
        .method("getIsAdaptCell", &Container::getIsAdaptCell)
        .method("setDataSource", &Container::setDataSource)
        .takesNil(eng::forArgument(1))
        .method("handleReleaseLogic", &Container::handleReleaseLogic)
        .method("_setIndexForCell", &Container::_setIndexForCell)
        .constructor()
        .function("create", static_cast<Made>(&Container::create))
        .orFunction(static_cast<MadeOnto>(&Container::create))
        .takesNil(eng::forArgument(1) | eng::forArgument(3));
}

void addQZAdaptListContainerDataSource(eng::Module& module) {
    using Source = QZAdaptListContainerDataSource;
    module.type<Source>("QZAdaptListContainerDataSource")
        .method("ContentSizeForAdaptList", &Source::ContentSizeForAdaptList)
        .takesNil(eng::forArgument(1))
        .method("AdaptListCellAtIndex", &Source::AdaptListCellAtIndex)
        .takesNil(eng::forArgument(1))
        .method("itemGap", &Source::itemGap)
        .method("numberOfCellsInAdaptList", &Source::numberOfCellsInAdaptList)
        .takesNil(eng::forArgument(1))
        .method("getDataList", &Source::getDataList);
}

void addQZAdaptList(eng::Module& module) {
    using List = QZAdaptList;
    using Init = bool (List::*)(QZArray*, const eng::Size&, float, bool);
    module.type<List, QZUIComponent>("QZAdaptList")
        .method("scrollToTop", &List::scrollToTop, false)
        .method("scrollToIndex", &List::scrollToIndex, false)
        .method("getCellAdaptStage", &List::getCellAdaptStage)
        .method("itemGap", &List::itemGap)
        .method("getItemGap", &List::getItemGap)
        .method("scrollToBottom", &List::scrollToBottom, false)
        .method("getReloadEndReturn", &List::getReloadEndReturn)
        .method("setCellAdaptStage", &List::setCellAdaptStage)
        .method("isAdaptCell", &List::isAdaptCell)
        .method("AdaptListCellAtIndex", &List::AdaptListCellAtIndex)
        .takesNil(eng::forArgument(1))
        .method("setItemGap", &List::setItemGap)
        .method("ContentSizeForAdaptList", &List::ContentSizeForAdaptList)
        .takesNil(eng::forArgument(1))
        .method("init", static_cast<Init>(&List::init))
        .takesNil(eng::forArgument(1))
        .method("scrollViewLocationVerification", &List::scrollViewLocationVerification)
        .method("setShieldTouchOutOfView", &List::setShieldTouchOutOfView)
        .method("reloadData", &List::reloadData)
        .method("scrollViewDidZoom", &List::scrollViewDidZoom)
        .takesNil(eng::forArgument(1))
        .method("setDataList", &List::setDataList)
        .takesNil(eng::forArgument(1))
        .method("setViewSize", &List::setViewSize)
        .method("getViewSize", &List::getViewSize)
        .method("getInShowCells", &List::getInShowCells)
        .method("setAdaptList", &List::setAdaptList)
        .takesNil(eng::forArgument(1))
        .method("scrollViewDidScroll", &List::scrollViewDidScroll)
        .takesNil(eng::forArgument(1))
        .method("getAdaptList", &List::getAdaptList)
        .method("setReloadEndReturn", &List::setReloadEndReturn)
        .method("unregisterInShowCellsFunc", &List::unregisterInShowCellsFunc)
        .method("unregisterItemCreateFunc", &List::unregisterItemCreateFunc)
        .method("numberOfCellsInAdaptList", &List::numberOfCellsInAdaptList)
        .takesNil(eng::forArgument(1))
        .method("getDataList", &List::getDataList)
        .method("AdaptListCellTouched", &List::AdaptListCellTouched)
        .takesNil(eng::forArgument(1) | eng::forArgument(2))
        .constructor()
        .function("create", &List::create)
        .takesNil(eng::forArgument(1));
}

void addQZAdaptListManual(eng::Module& module) {
    module.extend<QZAdaptList>()
        .method("registerItemCreateFunc", &QZAdaptList::registerItemCreateFunc)
        .method("registerInShowCellsFunc", &QZAdaptList::registerInShowCellsFunc);
}
