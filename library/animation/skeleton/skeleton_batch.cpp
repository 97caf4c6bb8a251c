/*
 * Pools triangle commands in a linked chain, with a cursor marking the next free entry. addCommand
 * fills the entry at the cursor with its own copy of the list, queues that entry's command with
 * the renderer and steps on. The after-draw event runs update, which puts the cursor back at the
 * start, so the next frame overwrites the same entries instead of making new ones.
 */
#include "animation/skeleton/skeleton_batch.h"

#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"

#include <algorithm>
#include <utility>

namespace {

constinit SkeletonBatch* instance = nullptr;

} // namespace

SkeletonBatch* SkeletonBatch::getInstance() {
    if (!instance) {
        instance = new SkeletonBatch();
    }
    // Checked on each call, as a pool without its listener would never rewind and its chain would
    // grow frame after frame.
    instance->listen();
    return instance;
}

SkeletonBatch* SkeletonBatch::existing() {
    return instance;
}

void SkeletonBatch::destroyInstance() {
    // The pointer is cleared before the destructor runs, and a later getInstance starts a new
    // pool.
    delete std::exchange(instance, nullptr);
    TrianglesCommand::deleteSharedBuffers();
}

SkeletonBatch::SkeletonBatch() : _first(std::make_unique<Command>()), _cursor(_first.get()) {}

SkeletonBatch::~SkeletonBatch() {
    if (_listener != 0) {
        eng::EventDispatcher::getInstance()->removeEventListener(_listener);
    }
    // Unlinked one by one: a long chain freed from its head would nest as deep as it is long.
    for (std::unique_ptr<Command> entry = std::move(_first); entry;) {
        entry = std::move(entry->next);
    }
}

void SkeletonBatch::listen() {
    eng::EventDispatcher* events = eng::EventDispatcher::getInstance();
    if (_listener == 0 || !events->hasEventListener(_listener)) {
        _listener = events->addCustomEventListener(eng::kEventAfterDraw, [this] { update(); });
    }
}

SkeletonBatch::Command* SkeletonBatch::addCommand(eng::Renderer& renderer, eng::Ref* owner, float globalZ,
                                                  eng::Texture2D* texture, eng::GLProgram* program,
                                                  const eng::BlendFunc& blend, const Triangles& triangles,
                                                  const eng::AffineTransform& modelView) {
    Command& entry = *_cursor;
    const int vertexCount = triangles.verts ? std::max(triangles.vertCount, 0) : 0;
    const int indexCount = triangles.indices ? std::max(triangles.indexCount, 0) : 0;
    entry.vertices.assign(triangles.verts, triangles.verts + vertexCount);
    entry.indices.assign(triangles.indices, triangles.indices + indexCount);
    // The counts go on as given, so that a list that is too big is refused when it is drawn.
    entry.triangles = {entry.vertices.data(), entry.indices.data(), triangles.vertCount,
                       triangles.indexCount};
    // A null list with a count of 4, or a count of -3, differs from the copied count of 0, so an
    // empty list is drawn instead.
    if (vertexCount != triangles.vertCount || indexCount != triangles.indexCount) {
        entry.triangles = {};
    }
    entry.command.init(globalZ, texture->getName(), program, blend, entry.triangles, modelView);
    renderer.addCommand(&entry.command, {owner, texture, program});
    // One spare entry stays past the last one used, so the cursor is never null.
    if (!entry.next) {
        entry.next = std::make_unique<Command>();
        ++_size;
    }
    _cursor = entry.next.get();
    return _cursor;
}

void SkeletonBatch::update() {
    _cursor = _first.get();
}

long SkeletonBatch::used() const {
    long count = 0;
    // After three commands the cursor is at the fourth entry and this gives 3; after update it
    // gives 0.
    for (const Command* entry = _first.get(); entry != _cursor; entry = entry->next.get()) {
        ++count;
    }
    return count;
}
