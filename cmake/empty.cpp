// Anchors the generated-resource library, which otherwise holds only embedded pictures.
