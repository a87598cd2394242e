#pragma once
// Model files (.glb, .gltf) as assets, after the render and animation kinds are
// registered: a Mesh, Material or AnimationClip path may name a model's part
// (see Model.h), and a template path may name a model file, whose nodes are
// then placed as objects:
//   the top object (the lone root node, else one named after the file) and a
//   child per node, at the node's place, with a MeshFilter and MeshRenderer for
//   its mesh (a mesh of several primitives puts each after the first on a child
//   "<node> (part N)"), or a SkinnedMeshRenderer whose bones are the skin's
//   joints found from the top object.
// Every kind is loaded while a scene is checked, so a broken model is a fault
// of the scene that names it.

namespace hw {

void RegisterModelTypes();

}  // namespace hw
