// State of the node and element commands.
#pragma once

namespace mesh {

struct MeshState {};

}  // namespace mesh
