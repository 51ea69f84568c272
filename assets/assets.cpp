// Anchors the compiled-in resources of this folder in a library of their own.
