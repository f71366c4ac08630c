// A part's elements, found by their ids inside the one element the part is given, as an
// object that names each in camel case (frame-back as frameBack). An id the container does not
// hold is an error that names both: a part never reaches outside its container.
export default function within(container, ids) {
  return Object.fromEntries(ids.map((id) => {
    const element = container.querySelector(`#${id}`);
    if (element === null) throw new Error(`#${container.id || container.localName} holds no #${id}`);
    return [id.replace(/-(.)/g, (_, c) => c.toUpperCase()), element];
  }));
}
