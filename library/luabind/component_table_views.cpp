#include "luabind/component_table_views.h"

#include "engine/script/lua_table_view.h"
#include "engine/script/module.h"
#include "ui/lists/qz_list.h"
#include "ui/lists/qz_table_view.h"

void addTableView(eng::Module& module) {
    using ScriptForm = QZTableView* (*)(eng::TableViewScript, const eng::Size&, eng::Node*);
    module.type<QZTableView, eng::TableView>("QZTableView")
        .method("initWithViewSize", &QZTableView::initWithViewSize, static_cast<eng::Node*>(nullptr))
        .method("handlePressLogic", &QZTableView::handlePressLogic)
        .method("setInsetRatio", &QZTableView::setInsetRatio)
        .method("isValid", &QZTableView::isValid)
        .method("interceptTouchEvent", &QZTableView::interceptTouchEvent)
        .method("handleMoveLogic", &QZTableView::handleMoveLogic)
        .method("scrollToTop", &QZTableView::scrollToTop)
        .method("handleReleaseLogic", &QZTableView::handleReleaseLogic)
        .method("unregisterIntervalScriptFunc", &QZTableView::unregisterIntervalScriptFunc)
        .method("scrollToBottom", &QZTableView::scrollToBottom)
        .method("setValid", &QZTableView::setValid)
        .constructor()
        .function("create", static_cast<ScriptForm>(&QZTableView::create), static_cast<eng::Node*>(nullptr));
}

void addTableViewManual(eng::Module& module) {
    module.extend<QZTableView>().method("registerIntervalScriptFunc",
                                        &QZTableView::registerIntervalScriptFunc);
}

void addList(eng::Module& module) {
    using Init = bool (QZList::*)(QZArray*, const eng::Size&, const eng::Size&, int);
    module.type<QZList, QZUIComponent>("QZList")
        .method("setAnchorPoint", &QZList::setAnchorPoint)
        .method("scrollToTop", &QZList::scrollToTop)
        .method("setInsetRatio", &QZList::setInsetRatio)
        .method("setSwallow", &QZList::setSwallow)
        .method("getIsTouchPentrate", &QZList::getIsTouchPentrate)
        .method("scrollToBottom", &QZList::scrollToBottom)
        .method("getDirection", &QZList::getDirection)
        .method("setCurrentIndex", &QZList::setCurrentIndex)
        .method("setMultiSelectabled", &QZList::setMultiSelectabled)
        .method("updateCellAtIndex", &QZList::updateCellAtIndex)
        .method("loadAnimation", &QZList::loadAnimation)
        .method("recusiveNode", &QZList::recusiveNode)
        .takesNil(eng::forArgument(1))
        .method("setDirection", &QZList::setDirection)
        .method("resetAllIndex", &QZList::resetAllIndex)
        .method("moveCell", &QZList::moveCell)
        .method("init", static_cast<Init>(&QZList::init))
        .takesNil(eng::forArgument(1))
        .method("scrollViewLocationVerification", &QZList::scrollViewLocationVerification)
        .method("getInShowCell", &QZList::getInShowCell)
        .method("cellSizeForTable", &QZList::cellSizeForTable)
        .takesNil(eng::forArgument(1))
        .method("reloadData", &QZList::reloadData)
        .method("getCellSize", &QZList::getCellSize)
        .method("setDataList", &QZList::setDataList)
        .takesNil(eng::forArgument(1))
        .method("setViewSize", &QZList::setViewSize)
        .method("scrollViewDidScroll", &QZList::scrollViewDidScroll)
        .takesNil(eng::forArgument(1))
        .method("getViewSize", &QZList::getViewSize)
        .method("setCurrentIndexLua", &QZList::setCurrentIndexLua)
        .method("setReverseOrder", &QZList::setReverseOrder)
        .method("getSelectabled", &QZList::getSelectabled)
        .method("scrollViewDidZoom", &QZList::scrollViewDidZoom)
        .takesNil(eng::forArgument(1))
        .method("getReverseOrder", &QZList::getReverseOrder)
        .method("setContentSize", &QZList::setContentSize)
        .method("tableCellTouched", &QZList::tableCellTouched)
        .takesNil(eng::forArgument(1) | eng::forArgument(2))
        .method("setIsTouchPentrate", &QZList::setIsTouchPentrate)
        .method("setTableView", &QZList::setTableView)
        .takesNil(eng::forArgument(1))
        .method("getMultiSelectabled", &QZList::getMultiSelectabled)
        .method("moveCellLua", &QZList::moveCellLua)
        .method("getTableView", &QZList::getTableView)
        .method("setCellSize", &QZList::setCellSize)
        .method("getDataList", &QZList::getDataList)
        .method("tableCellAtIndex", &QZList::tableCellAtIndex)
        .takesNil(eng::forArgument(1))
        .method("numberOfCellsInTableView", &QZList::numberOfCellsInTableView)
        .takesNil(eng::forArgument(1))
        .method("setSelectabled", &QZList::setSelectabled)
        .constructor()
        .function("create", &QZList::create)
        .takesNil(eng::forArgument(1));
}

void addListManual(eng::Module& module) {
    using Place = void (QZList::*)(const eng::Point&);
    module.extend<QZList>()
        .method("registerIntervalScriptFunc", &QZList::registerIntervalScriptFunc)
        .method("unregisterIntervalScriptFunc", &QZList::unregisterIntervalScriptFunc)
        .method("registerItemTapScriptFunc", &QZList::registerItemTapScriptFunc)
        .method("unregisterItemTapScriptFunc", &QZList::unregisterItemTapScriptFunc)
        .method("setPosition", static_cast<Place>(&QZList::setPosition))
        .orMethod([](QZList& list, float x, float y) {
            list.setPosition({x, y});
        });
}
