#pragma once

#include "engine-patches/triangles_command.h"
#include "engine/render/texture_2d.h"

#include <memory>
#include <vector>

// The process-wide pool of the triangle commands that skeleton nodes add: one per visible attachment
// in each frame, each with its own copy of the list, so that a node may rewrite its list for the next
// attachment at once. The pool grows to the most commands of one frame, and is used from its first
// entry again after each frame has been drawn. Main (GL) thread.
class SkeletonBatch {
public:
    struct Command {
        std::unique_ptr<Command> next;
        TrianglesCommand command;
        Triangles triangles;
        // The copies that the triangles point at.
        std::vector<eng::V3F_C4B_T2F> vertices;
        std::vector<std::uint16_t> indices;
    };

    // Made on first use, listening for the end of every frame's drawing.
    static SkeletonBatch* getInstance();
    // Null when there is none.
    static SkeletonBatch* existing();
    // Removes its own listener, frees its entries and deletes the triangle commands' shared buffers;
    // nothing when there is none. The restart of the game calls it.
    static void destroyInstance();

    // The entry at the cursor takes a copy of the list and adds its command to the renderer, which keeps
    // the owner, texture and program until the frame has been drawn; the cursor moves on. Gives the entry
    // that is now at the cursor.
    Command* addCommand(eng::Renderer& renderer, eng::Ref* owner, float globalZ, eng::Texture2D* texture,
                        eng::GLProgram* program, const eng::BlendFunc& blend, const Triangles& triangles,
                        const eng::AffineTransform& modelView);
    // Back to the first entry.
    void update();

    // The entries, the one at the cursor included.
    long size() const { return _size; }
    // Entries in use in this frame.
    long used() const;
    // The first entry; those in use follow it.
    const Command* first() const { return _first.get(); }

private:
    SkeletonBatch();
    ~SkeletonBatch();
    // Listens again after a purge of the engine has removed the listener.
    void listen();

    std::unique_ptr<Command> _first;
    Command* _cursor = nullptr;
    long _size = 1;
    int _listener = 0;
};
