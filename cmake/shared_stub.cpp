// Anchor source of the shared libraries; their code comes from the folder libraries.
