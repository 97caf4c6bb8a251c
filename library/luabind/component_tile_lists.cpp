#include "luabind/component_tile_lists.h"

#include "engine/script/module.h"
#include "ui/lists/qz_tile_list.h"
#include "ui/lists/qz_tile_list_container.h"

void addTileListContainerDataSource(eng::Module& module) {
    module.type<QZTileListContainerDataSource>("QZTileListContainerDataSource")
        .method("ContentSizeForTileList", &QZTileListContainerDataSource::ContentSizeForTileList)
        .method("IndexOffset", &QZTileListContainerDataSource::IndexOffset)
        .method("cellSizeForTileList", &QZTileListContainerDataSource::cellSizeForTileList)
        .method("rowOrcolCount", &QZTileListContainerDataSource::rowOrcolCount)
        .method("rowHeightOrcolWidth", &QZTileListContainerDataSource::rowHeightOrcolWidth)
        .method("itemGap", &QZTileListContainerDataSource::itemGap)
        .method("numberOfCellsInTileList", &QZTileListContainerDataSource::numberOfCellsInTileList)
        .method("removeDataSourceAtIndex", &QZTileListContainerDataSource::removeDataSourceAtIndex)
        .method("TileListCellAtIndex", &QZTileListContainerDataSource::TileListCellAtIndex);
}

void addTileListContainerDelegate(eng::Module& module) {
    module.baseType<eng::ScrollViewDelegate>("eng.ScrollViewDelegate");
    module.type<QZTileListContainerDelegate, eng::ScrollViewDelegate>("QZTileListContainerDelegate")
        .method("tileListCellTouched", &QZTileListContainerDelegate::tileListCellTouched);
}

void addTileListContainer(eng::Module& module) {
    using Create = QZTileListContainer* (*)(QZTileListContainerDataSource*, const eng::Size&, eng::Node*);
    using CreateWithDirection =
        QZTileListContainer* (*)(QZTileListContainerDataSource*, const eng::Size&, eng::Node*, int);
    using Init = bool (QZTileListContainer::*)(const eng::Size&, eng::Node*);
    using InitWithDirection = bool (QZTileListContainer::*)(const eng::Size&, eng::Node*, int);
    module.type<QZTileListContainer, eng::ScrollView>("QZTileListContainer")
        .method("setInsetRatio", &QZTileListContainer::setInsetRatio)
        .method("reloadDataAndReturnOldOffset", &QZTileListContainer::reloadDataAndReturnOldOffset)
        .method("setIsUnlimitedScroll", &QZTileListContainer::setIsUnlimitedScroll)
        .method("getScrollDirection", &QZTileListContainer::getScrollDirection)
        .method("updateBeginIndex", &QZTileListContainer::updateBeginIndex)
        .method("scrollViewDidZoom", &QZTileListContainer::scrollViewDidZoom)
        .method("handleMoveLogic", &QZTileListContainer::handleMoveLogic)
        .method("whetherScrollEnded", &QZTileListContainer::whetherScrollEnded)
        .method("updateItemCreateIndex", &QZTileListContainer::updateItemCreateIndex)
        .method("getDataSource", &QZTileListContainer::getDataSource)
        .method("getIsUnlimitedScroll", &QZTileListContainer::getIsUnlimitedScroll)
        .method("unregisterScrollEndedScriptFunc", &QZTileListContainer::unregisterScrollEndedScriptFunc)
        .method("setValid", &QZTileListContainer::setValid)
        .method("updateCellAtIndex", &QZTileListContainer::updateCellAtIndex)
        .method("initWithViewSize", static_cast<Init>(&QZTileListContainer::initWithViewSize))
        .orMethod(static_cast<InitWithDirection>(&QZTileListContainer::initWithViewSize))
        .takesNil(eng::forArgument(2))
        .method("loadAnimation", &QZTileListContainer::loadAnimation)
        .method("removeCellAtIndex", &QZTileListContainer::removeCellAtIndex)
        .method("unregisterHideSriptFunc", &QZTileListContainer::unregisterHideSriptFunc)
        .method("scrollViewLocationVerification", &QZTileListContainer::scrollViewLocationVerification)
        .method("getInShowCell", &QZTileListContainer::getInShowCell)
        .method("reloadData", &QZTileListContainer::reloadData)
        .method("setScrollDirection", &QZTileListContainer::setScrollDirection)
        .method("setUnlimitedScrollIndex", &QZTileListContainer::setUnlimitedScrollIndex)
        .method("dequeueCell", &QZTileListContainer::dequeueCell)
        .method("isValid", &QZTileListContainer::isValid)
        .method("handlePressLogic", &QZTileListContainer::handlePressLogic)
        .method("handleReleaseLogic", &QZTileListContainer::handleReleaseLogic)
        .method("setDelegate", &QZTileListContainer::setDelegate)
        .takesNil(eng::forArgument(1))
        .method("scrollViewDidScroll", &QZTileListContainer::scrollViewDidScroll)
        .method("insertCellAtIndex", &QZTileListContainer::insertCellAtIndex)
        .method("cellAtIndex", &QZTileListContainer::cellAtIndex)
        .method("getDelegate", &QZTileListContainer::getDelegate)
        .method("setBeginIndex", &QZTileListContainer::setBeginIndex)
        .method("_updateContentSize", &QZTileListContainer::_updateContentSize)
        .method("unregisterItemCreateFunc", &QZTileListContainer::unregisterItemCreateFunc)
        .method("getBeginIndex", &QZTileListContainer::getBeginIndex)
        .method("singleAnimation", &QZTileListContainer::singleAnimation)
        .method("setDataSource", &QZTileListContainer::setDataSource)
        .takesNil(eng::forArgument(1))
        .method("getScrollUpdate", &QZTileListContainer::getScrollUpdate)
        .method("interceptTouchEvent", &QZTileListContainer::interceptTouchEvent)
        .method("setScrollUpdate", &QZTileListContainer::setScrollUpdate)
        .constructor()
        .function("create", static_cast<Create>(&QZTileListContainer::create),
                  static_cast<eng::Node*>(nullptr))
        .orFunction(static_cast<CreateWithDirection>(&QZTileListContainer::create))
        .takesNil(eng::forArgument(1) | eng::forArgument(3));
}

void addTileList(eng::Module& module) {
    using ListCreate = QZTileList* (*)(QZArray*, const eng::Size&, float, float, float, bool);
    using ListCreateWithDirection =
        QZTileList* (*)(QZArray*, const eng::Size&, float, float, float, int, bool);
    using ListInit = bool (QZTileList::*)(QZArray*, const eng::Size&, float, float, float, bool);
    using ListInitWithDirection =
        bool (QZTileList::*)(QZArray*, const eng::Size&, float, float, float, int, bool);
    module.type<QZTileList, QZUIComponent>("QZTileList")
        .method("setInsetRatio", &QZTileList::setInsetRatio)
        .method("replaceObjects", &QZTileList::replaceObjects)
        .method("setCurrentIndex", &QZTileList::setCurrentIndex)
        .method("setIsUnlimitedScroll", &QZTileList::setIsUnlimitedScroll)
        .method("cellSizeForTileList", &QZTileList::cellSizeForTileList)
        .method("setScrollViewDirection", &QZTileList::setScrollViewDirection)
        .method("scrollViewDidScroll", &QZTileList::scrollViewDidScroll)
        .method("itemGap", &QZTileList::itemGap)
        .method("getItemGap", &QZTileList::getItemGap)
        .method("setTileList", &QZTileList::setTileList)
        .takesNil(eng::forArgument(1))
        .method("setroworcolCount", &QZTileList::setroworcolCount)
        .method("getScrollViewDirection", &QZTileList::getScrollViewDirection)
        // The index it is given is the 0-based one.
        .method("setSelectedIndexLua", &QZTileList::setSelectedIndex)
        .method("TileListCellAtIndex", &QZTileList::TileListCellAtIndex)
        .method("getTileList", &QZTileList::getTileList)
        .method("setMultiSelectabled", &QZTileList::setMultiSelectabled)
        .method("updateCellAtIndex", &QZTileList::updateCellAtIndex)
        .method("loadAnimation", &QZTileList::loadAnimation)
        .method("recusiveNode", &QZTileList::recusiveNode)
        .method("IndexOffset", &QZTileList::IndexOffset)
        .method("resetAllIndex", &QZTileList::resetAllIndex)
        .method("rowOrcolCount", &QZTileList::rowOrcolCount)
        .method("getIsBandingCapacity", &QZTileList::getIsBandingCapacity)
        .method("removeCellAtIndex", &QZTileList::removeCellAtIndex)
        .method("init", static_cast<ListInit>(&QZTileList::init))
        .orMethod(static_cast<ListInitWithDirection>(&QZTileList::init))
        .takesNil(eng::forArgument(1))
        .method("setrowHeightorcolWidth", &QZTileList::setrowHeightorcolWidth)
        .method("unregisterHideSriptFunc", &QZTileList::unregisterHideSriptFunc)
        .method("setSelectabled", &QZTileList::setSelectabled)
        .method("scrollViewLocationVerification", &QZTileList::scrollViewLocationVerification)
        .method("getInShowCell", &QZTileList::getInShowCell)
        .method("getroworcolCount", &QZTileList::getroworcolCount)
        .method("setIsBandingCapacity", &QZTileList::setIsBandingCapacity)
        .method("reloadData", &QZTileList::reloadData)
        .method("setUnlimitedScrollIndex", &QZTileList::setUnlimitedScrollIndex)
        .method("setViewSize", &QZTileList::setViewSize)
        .method("setDataList", &QZTileList::setDataList)
        .takesNil(eng::forArgument(1))
        .method("setItemGap", &QZTileList::setItemGap)
        .method("rowHeightOrcolWidth", &QZTileList::rowHeightOrcolWidth)
        .method("getViewSize", &QZTileList::getViewSize)
        .method("tileListCellTouched", &QZTileList::tileListCellTouched)
        .method("setCurrentIndexLua", &QZTileList::setCurrentIndexLua)
        .method("getSelectabled", &QZTileList::getSelectabled)
        .method("scrollViewDidZoom", &QZTileList::scrollViewDidZoom)
        .method("getrowHeightorcolWidth", &QZTileList::getrowHeightorcolWidth)
        .method("insertCellAtIndex", &QZTileList::insertCellAtIndex)
        .method("setSelectedIndex", &QZTileList::setSelectedIndex)
        .method("getCellSize", &QZTileList::getCellSize)
        .method("ContentSizeForTileList", &QZTileList::ContentSizeForTileList)
        .method("getMultiSelectabled", &QZTileList::getMultiSelectabled)
        .method("removeDataSourceAtIndex", &QZTileList::removeDataSourceAtIndex)
        .method("setCellSize", &QZTileList::setCellSize)
        .method("getDataList", &QZTileList::getDataList)
        .method("numberOfCellsInTileList", &QZTileList::numberOfCellsInTileList)
        .method("updateContentSizeForTileList", &QZTileList::updateContentSizeForTileList)
        .method("unregisterScrollEndedScriptFunc", &QZTileList::unregisterScrollEndedScriptFunc)
        .constructor()
        .function("create", static_cast<ListCreate>(&QZTileList::create))
        .orFunction(static_cast<ListCreateWithDirection>(&QZTileList::create))
        .takesNil(eng::forArgument(1));
}

void addTileListsManual(eng::Module& module) {
    module.extend<QZTileList>()
        .method("registerItemCreateFunc", &QZTileList::registerItemCreateFunc)
        .method("unregisterItemCreateFunc", &QZTileList::unregisterItemCreateFunc)
        .method("registerScrollEndedScriptFunc", &QZTileList::registerScrollEndedScriptFunc)
        .method("registerHideScriptFunc", &QZTileList::registerHideScriptFunc)
        .method("registerItemTapScriptFunc", &QZTileList::registerItemTapScriptFunc)
        .method("unregisterItemTapScriptFunc", &QZTileList::unregisterItemTapScriptFunc);
}
