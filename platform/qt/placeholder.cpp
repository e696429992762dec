// Keeps the layer's library non-empty until its modules exist.
