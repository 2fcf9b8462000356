<?xml version="1.0" encoding="UTF-8"?>
<core:CityModel xmlns:core="http://www.opengis.net/citygml/2.0" xmlns:bldg="http://www.opengis.net/citygml/building/2.0"
 xmlns:app="http://www.opengis.net/citygml/appearance/2.0" xmlns:gml="http://www.opengis.net/gml">
 <app:appearanceMember><app:Appearance><app:surfaceDataMember><app:ParameterizedTexture>
  <app:imageURI>textures/Wall One.jpg</app:imageURI>
  <app:target uri="#poly1"><app:TexCoordList><app:textureCoordinates ring="#ring1">0 0 1 0 1 1 0 0</app:textureCoordinates></app:TexCoordList></app:target>
 </app:ParameterizedTexture></app:surfaceDataMember></app:Appearance></app:appearanceMember>
 <core:cityObjectMember><bldg:Building gml:id="bu1">
  <bldg:lod2MultiSurface><gml:MultiSurface><gml:surfaceMember>
   <gml:Polygon gml:id="poly1"><gml:exterior><gml:LinearRing gml:id="ring1">
    <gml:posList srsDimension="3">0 0 0 4 0 0 4 0 3 0 0 0</gml:posList></gml:LinearRing></gml:exterior></gml:Polygon>
  </gml:surfaceMember></gml:MultiSurface></bldg:lod2MultiSurface>
 </bldg:Building></core:cityObjectMember>
</core:CityModel>
